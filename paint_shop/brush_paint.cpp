#include "paint_shop/brush_paint.hpp"

#include <algorithm>
#include <cmath>

#include "career/car_game_manager.hpp"
#include "core/scene_names.hpp"
#include "core/shared_instance.hpp"
#include "engine/app/app_services.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/projector.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/world.hpp"
#include "kits/widgets/colour_picker.hpp"
#include "paint_shop/tex_mat_manager.hpp"

namespace paint_shop {

namespace {

constexpr std::string_view kHideBrush = "HideBrush";
// The missions game's cars are 1 to 3 in "SELECTED_CAR_INDEX"; the career's fourth car is not
// written there.
constexpr std::string_view kSelectedCarIndexKey = "SELECTED_CAR_INDEX";
constexpr int kMissionsCarCount = 3;

// std::clamp lets NaN through because its comparisons with NaN are false, so NaN becomes 0 first.
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void BrushPaint::onCreate() {
  core::shareFirst(*this);
  engine::Ref<BrushPaint> self(*this);
  if (opacity)
    opacity->onValueChanged.addListener([self](float v) {
      if (auto* p = self.get()) p->Alpha = clamp01(v);
    });
  if (brushSize)
    brushSize->onValueChanged.addListener([self](float v) {
      // A zero or negative size would make the preview vanish for good: ignored.
      if (auto* p = self.get(); p && v > 0 && std::isfinite(v)) p->BrushSize = v;
    });
  if (everyFrameTog)
    everyFrameTog->onValueChanged.addListener([self](bool on) {
      if (auto* p = self.get()) p->everyFrame = on;
    });
  if (eraseTog)
    eraseTog->onValueChanged.addListener([self](bool on) {
      if (auto* p = self.get()) p->Erase = on;
    });
  if (randomTog)
    randomTog->onValueChanged.addListener([self](bool on) {
      if (auto* p = self.get()) p->RandomRotation = on;
    });
  showBrush(false);
  Clear();
}

void BrushPaint::onStart() {
  if (Brush)
    projector_ = engine::Ref<engine::Projector>(Brush->getComponentInChildren<engine::Projector>(true));
}

void BrushPaint::registerOperations(engine::Operations& ops) {
  ops.add("Clear", &BrushPaint::Clear);
  ops.add("StartGame", &BrushPaint::StartGame);
  ops.add("SelectedSticker", &BrushPaint::SelectedSticker);
  ops.add("DecalWork", &BrushPaint::DecalWork);
  ops.add("SelectMode", &BrushPaint::SelectMode);
  ops.add("Bake", &BrushPaint::Bake);
}

engine::Renderer* BrushPaint::body() const { return Obj ? Obj->getComponent<engine::Renderer>() : nullptr; }

bool BrushPaint::brushShown() const { return Brush && Brush->activeSelf(); }

void BrushPaint::showBrush(bool shown) {
  if (Brush) Brush->setActive(shown);
}

void BrushPaint::Clear() {
  engine::Renderer* r = body();
  if (!r) return;  // the car is not known yet
  r->material().setMainTexture(texture);
  r->material().setColor(engine::Color::white);
  // The picker goes white with it, or the body would take the old colour back next frame.
  if (colourPicker) colourPicker->setColour(engine::Color::white);
}

void BrushPaint::StartGame() {
  auto* menu = world().instance<career::CarGameManager>();
  if (menu) menu->SaveCarColor();
  const auto* picker = world().instance<TexMatManager>();
  const int car = (picker ? picker->counter : 0) + 1;
  if (car <= kMissionsCarCount) world().prefs().setInt(kSelectedCarIndexKey, car);
  world().loadScene(core::scene_names::CareerLoading);
}

void BrushPaint::SelectedSticker(int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= brushList.size()) {
    engine::logWarning("BrushPaint: there is no brush " + std::to_string(n));
    return;
  }
  // Compared before BrushInt changes: choosing the current sticker again tints the on-screen box
  // with SetColor, and choosing another sets it back to white.
  drawColor = n == BrushInt ? SetColor : engine::Color::white;
  BrushInt = n;
}

void BrushPaint::DecalWork(bool open) { decalScreen = open; }

void BrushPaint::SelectMode(int m) {
  // Only the mode is kept: "LVL_NO" belongs to the missions game, whose levels run 1 to 10.
  if (m >= 1 && m <= 3) world().prefs().setInt(kModeKey, m);
}

engine::Color BrushPaint::hueAt(float v, const engine::GuiRect& hueBar) {
  const float Y = hueBar.y + hueBar.height;
  // With the default bar (y 10, height 150) Y is 160 and the limits are 10, 26.7, 53.3, 80, 106.7,
  // 133.3 and 160. Row 40 lies halfway through band 1 and gives (0.5, 1, 0).
  const float limits[7] = {hueBar.y, Y / 6, 2 * Y / 6, 3 * Y / 6, 4 * Y / 6, 5 * Y / 6, Y};
  // Rows from Y onwards keep band 5, where falling clamps to 0 and leaves red, the colour band 0
  // starts with.
  int band = 5;
  for (int b = 0; b < 6; ++b)
    if (v < limits[b + 1]) {
      band = b;
      break;
    }
  const float span = limits[band + 1] - limits[band];
  const float rising = span > 0 ? clamp01((v - limits[band]) / span) : 0.0f;
  const float falling = 1.0f - rising;
  switch (band) {
    case 0:
      return {1, rising, 0, 1};
    case 1:
      return {falling, 1, 0, 1};
    case 2:
      return {0, 1, rising, 1};
    case 3:
      return {0, falling, 1, 1};
    case 4:
      return {rising, 0, 1, 1};
    default:
      return {1, 0, falling, 1};
  }
}

// rr blends from the darkened hue at 0 to a grey of brightness hh at 1; hh below 1 lowers each
// channel of the hue by 1 - hh. For pure red with rr 0.5 and hh 0.5, red stays at 0.5 and green
// goes halfway from -0.5 to 0.5, which is 0, so the result is (0.5, 0, 0).
engine::Color BrushPaint::shade(const engine::Color& hue, float rr, float hh, float alpha) {
  const float t = clamp01(rr);
  auto channel = [&](float c) {
    const float from = c - (1.0f - hh);
    return clamp01(from + (hh - from) * t);
  };
  return {channel(hue.r), channel(hue.g), channel(hue.b), clamp01(alpha)};
}

void BrushPaint::onFrame() {
  auto& input = world().input();
  auto& app = world().app();

  // 1. Brush visibility: shown from a touch (or a press of the primary button off devices) until
  //    5 seconds after it ends.
  const bool began =
      app.isMobilePlatform()
          ? std::any_of(input.touches().begin(), input.touches().end(),
                        [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; })
          : input.getMouseButtonDown(0);
  const bool ended =
      app.isMobilePlatform()
          ? std::any_of(input.touches().begin(), input.touches().end(),
                        [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Ended; })
          : input.getMouseButtonUp(0);
  if (began) {
    cancelInvoke(kHideBrush);
    showBrush(true);
  }
  if (ended) invoke(std::string(kHideBrush), kBrushHideSeconds, [this] { showBrush(false); });

  // 2. The shade box and the hue bar beside it.
  posPalette = {x, y, z, g};
  RightPickPalette = {posPalette.x + posPalette.width + Colorx, posPalette.y, Colory, posPalette.height};

  // 3. The projector shows the brush.
  if (engine::Projector* p = projector_.get()) {
    if (!p->material) p->material = engine::makeMaterial("Brush");
    if (BrushInt >= 0 && static_cast<std::size_t>(BrushInt) < brushList.size())
      p->material->setMainTexture(brushList[static_cast<std::size_t>(BrushInt)]);
    p->material->setColor(SetColor);
    p->orthographicSize = BrushSize / 5.0f;
  }

  // 4. Paint mode: the body follows the colour picker.
  if (carPaint && colourPicker)
    if (engine::Renderer* r = body()) r->material().setColor(colourPicker->CurrentColor());

  // 5. The brush aims where the pointer is.
  const engine::Vec2 pointer = input.mousePosition();
  if (Brush) {
    Brush->transform().setPosition(transform().position());
    if (engine::Camera* camera = engine::Camera::main(world())) {
      const glm::vec3 target = camera->screenToWorldPoint({pointer.x, pointer.y, camera->nearClipPlane});
      if (glm::length(target - transform().position()) > 1e-5f) Brush->transform().lookAt(target);
    }
  }

  // 6. The paint sound.
  const bool held = input.getMouseButton(0);
  if (paintSound && ((held && everyFrame) || input.getMouseButtonDown(0))) paintSound->play();

  // 7. The pointer row in the palette's frame.
  const float v = posPalette.height + pointer.y - static_cast<float>(app.screenHeight) + 2 * posPalette.y;
  const engine::Vec2 at{pointer.x, v};

  // 8 to 10. Hue bar, shade box, brush colour.
  if (held) {
    if (RightPickPalette.contains(at)) SetupColor = hueAt(v, RightPickPalette);
    if (posPalette.contains(at) && posPalette.width > 0 && posPalette.height > 0) {
      RR = (posPalette.x + posPalette.width - pointer.x) / posPalette.width;
      HH = (v - posPalette.y) / posPalette.height;
    }
    SetColor = shade(SetupColor, RR, HH, Alpha);
  }

  // 11. Keys.
  if (input.getKeyDown(engine::KeyCode::E)) Erase = !Erase;
  if (input.getKeyDown(engine::KeyCode::F)) everyFrame = !everyFrame;
  if (input.getKeyDown(engine::KeyCode::R)) RandomRotation = !RandomRotation;

  // The on-screen box.
  auto& gui = world().system<engine::ImmediateGui>();
  gui.setColor(drawColor);
  gui.box(kBox, {}, boxStyle);
  gui.setColor(SetupColor);
  // The palette the pointer picks from (steps 7 to 10): the shade box of the hue in use, the hue bar.
  gui.box(posPalette, {}, engine::kGuiShadeBox);
  gui.box(RightPickPalette, {}, engine::kGuiHueBar);
  gui.setSkin(skin);
}

}  // namespace paint_shop
