#pragma once
// Immediate-mode drawing: components issue boxes, labels and state changes (drawing colour,
// skin) during their frame, and the interface draws them on top of everything. Headless, the
// commands are only recorded: `frame()` holds the commands of the last finished frame (what a
// frontend draws, what tests read), `pending()` those issued so far in the current one.
//
// Rectangles are screen pixels with the origin at the top-left corner.

#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/render/color.hpp"
#include "engine/world.hpp"

namespace engine {

struct GuiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool contains(Vec2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  bool operator==(const GuiRect&) const = default;
};

enum class GuiCommandKind { Box, Label, SetColor, SetSkin };

// Box styles the window draws as colour pickers' parts, in the drawing colour: a shade box
// (white at the upper left, the colour at the upper right, black along the bottom) and a hue bar
// (red at the bottom through yellow, green, cyan, blue and magenta to red at the top).
inline constexpr const char* kGuiShadeBox = "ShadeBox";
inline constexpr const char* kGuiHueBar = "HueBar";

struct GuiCommand {
  GuiCommandKind kind = GuiCommandKind::Box;
  GuiRect rect;
  std::string text;
  /// The style of a box or label, or the skin's name.
  std::string style;
  /// The drawing colour in force (for SetColor, the new one).
  Color color = Color::white;
};

class ImmediateGui : public WorldSystem {
 public:
  explicit ImmediateGui(World&) {}

  void box(const GuiRect& rect, std::string text = {}, std::string style = {});
  void label(const GuiRect& rect, std::string text, std::string style = {});
  /// The tint of everything drawn after it (until the frame ends or it is set again).
  void setColor(const Color& color);
  void setSkin(std::string skin);
  const Color& color() const { return color_; }
  const std::string& skin() const { return skin_; }

  const std::vector<GuiCommand>& frame() const { return frame_; }
  const std::vector<GuiCommand>& pending() const { return pending_; }

  /// Phase 7: the frame's commands become `frame()`; colour and skin start over next frame.
  void endFrame() override;
  void sceneUnloading() override;

 private:
  std::vector<GuiCommand> pending_;
  std::vector<GuiCommand> frame_;
  Color color_ = Color::white;
  std::string skin_;
};

}  // namespace engine
