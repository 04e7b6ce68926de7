#pragma once
// The painter on the paint camera: the body colour follows the colour picker while paint mode is
// on, and a brush projector previews the chosen brush or sticker, tinted with a colour picked on
// a hue bar and a shade box, wherever the pointer aims. Nothing is painted into the texture; only
// the body colour is kept (stored in the car's record on leaving for the race).

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/immediate_gui.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Projector;
class Renderer;
class Slider;
class Toggle;
}  // namespace engine
namespace kits::widgets {
class ColourPicker;
}

namespace paint_shop {

class BrushPaint : public engine::Component {
 public:
  static constexpr std::string_view kModeKey = "Mode";
  static constexpr float kBrushHideSeconds = 5.0f;
  /// The on-screen box: 180 by 530 pixels at the top-left corner.
  static constexpr engine::GuiRect kBox{0, 0, 180, 530};

  // Shade box P (left, top, width, height in screen pixels, top-left origin), the gap to the hue
  // bar and the hue bar's width.
  float x = 10, y = 10, z = 150, g = 150;
  float Colorx = 10, Colory = 20;
  engine::Ref<engine::Slider> opacity, brushSize;
  engine::Ref<engine::Toggle> everyFrameTog, eraseTog, randomTog;
  std::vector<engine::Texture> brushList;  // brushes and stickers, index = sticker number
  engine::Ref<engine::GameObject> Brush;   // carries the projector
  engine::Ref<engine::AudioSource> paintSound;
  std::string boxStyle = "box";
  std::string skin;
  engine::Ref<engine::Image> frame;
  engine::Ref<kits::widgets::ColourPicker> colourPicker;

  // Runtime state.
  engine::Color SetColor = engine::Color::red;    // brush colour after shade and opacity
  engine::Color SetupColor = engine::Color::red;  // hue picked on the bar
  float RR = 1, HH = 1;
  float Alpha = 1;
  float BrushSize = 1;
  bool everyFrame = true;
  bool Erase = false, RandomRotation = false;
  int BrushInt = 0;
  bool carPaint = true;
  bool DecalPaint = false;
  engine::Ref<engine::GameObject> Obj;  // the car body (set by the car picker)
  engine::Texture texture;              // the body's base texture
  engine::GuiRect posPalette, RightPickPalette;
  /// The colour the on-screen drawing uses next (SelectedSticker).
  engine::Color drawColor = engine::Color::white;
  bool decalScreen = false;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;

  /// The body shows its base texture in white. Ignored until the car is known.
  void Clear();
  void StartGame();
  void SelectedSticker(int n);
  void DecalWork(bool open);
  void SelectMode(int m);
  void Bake() {}

  /// The hue of the bar at pointer row v within H (steps of the six bands).
  static engine::Color hueAt(float v, const engine::GuiRect& hueBar);
  /// The brush colour from a hue, the shade box position and an opacity.
  static engine::Color shade(const engine::Color& hue, float rr, float hh, float alpha);

  bool brushShown() const;
  engine::Renderer* body() const;

 private:
  void showBrush(bool shown);
  engine::Ref<engine::Projector> projector_;
};

}  // namespace paint_shop
