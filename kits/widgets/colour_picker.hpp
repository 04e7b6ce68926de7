#pragma once
// A colour-picker widget: a current colour the player picks on a hue ring and a shade square
// (drawn by the frontend), readable every frame and settable from scripts and other components.
// Scripts set it with `call PATH ColourPicker.SetColour "r g b [a]"` (channels 0..1) or
// "#RRGGBB[AA]".

#include <optional>
#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/ui_event.hpp"

namespace kits::widgets {

class ColourPicker : public engine::Component {
 public:
  /// Runs with the colour after every change.
  engine::UiEvent<engine::Color> onValueChanged;

  const engine::Color& CurrentColor() const { return color_; }
  /// Channels are clamped to 0..1; listeners run when the colour changes.
  void setColour(const engine::Color& colour);
  /// From hue (degrees, wrapped), saturation and value (0..1 each), alpha kept.
  void setHsv(float hueDegrees, float saturation, float value);
  /// From text ("r g b [a]" or "#RRGGBB[AA]"); false (colour unchanged, logged) when it does
  /// not read as a colour.
  bool SetColour(const std::string& text);

  void registerOperations(engine::Operations& ops) override;

  /// The colour a text names, or nothing.
  static std::optional<engine::Color> parseColour(std::string_view text);

 private:
  engine::Color color_ = engine::Color::white;
};

}  // namespace kits::widgets
