/*
 * Keeps `counter`, the car on show, in step with the display objects, the label, the arrows, the
 * body's look and the painter. The first frame goes through GetTextureFromJSON, later changes
 * through either ChangeCar; all of them set `counter` and switch the display car before
 * getDefaultTexture applies the record's colour and texture. The ChangeCar path also updates the
 * career menu and has TextureManager redo its locks, which depends on the right display car being
 * active by then.
 */
#include "paint_shop/tex_mat_manager.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "career/car_game_manager.hpp"
#include "core/shared_instance.hpp"
#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/text.hpp"
#include "kits/widgets/colour_picker.hpp"
#include "kits/widgets/tween.hpp"
#include "paint_shop/brush_paint.hpp"
#include "paint_shop/texture_manager.hpp"
#include "services/ads_facade.hpp"

namespace paint_shop {

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

engine::Color toEngine(const career::Color& c) { return {c.r, c.g, c.b, c.a}; }

// texturesOf returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<engine::Texture> kNoTextures;

}  // namespace

void TexMatManager::onCreate() {
  core::shareFirst(*this);
  setActive(back, false);
}

void TexMatManager::onFrame() {
  // Runs once. Without a career menu it falls back to car 0.
  if (!firstFrameDone_) {
    firstFrameDone_ = true;
    const auto* menu = world().instance<career::CarGameManager>();
    GetTextureFromJSON(menu ? menu->data.selectedCar : 0);
  }
  // Tap effect: a press that hits something shows one particle at the pointer.
  auto& input = world().input();
  if (particle && input.getButtonDown("Fire1")) {
    if (engine::Camera* camera = engine::Camera::main(world())) {
      const engine::Vec2 pointer = input.mousePosition();
      const auto ray = camera->screenPointToRay({pointer.x, pointer.y, 0});
      // The ray only decides whether the effect appears. The particle is placed at the pointer's
      // own screen coordinates with z 0, not at the point that was hit.
      if (world().physics().raycast(ray.origin, ray.direction, 1000.0f))
        world().instantiate(particle, {pointer.x, pointer.y, 0}, transform().rotation());
    }
  }
}

void TexMatManager::registerOperations(engine::Operations& ops) {
  // ChangeCar is overloaded, so its bare address would be ambiguous. The lambdas pick the bool and
  // the int form, and each gets its own operation name.
  ops.addCall<TexMatManager, bool>("ChangeCar", [](TexMatManager& m, bool forward) { m.ChangeCar(forward); });
  ops.addCall<TexMatManager, int>("ShowCar", [](TexMatManager& m, int n) { m.ChangeCar(n); });
  ops.add("GetTextureFromJSON", &TexMatManager::GetTextureFromJSON);
  ops.add("DecalDefaultTexture", &TexMatManager::DecalDefaultTexture);
  ops.add("getDefaultTexture", &TexMatManager::getDefaultTexture);
  ops.add("carOffWhenUpdateOrDecal", &TexMatManager::carOffWhenUpdateOrDecal);
  ops.add("CarSelectToBackAd", &TexMatManager::CarSelectToBackAd);
  ops.add("HideBannerAd", &TexMatManager::HideBannerAd);
}

const std::vector<engine::Texture>& TexMatManager::texturesOf(int car) const {
  switch (car) {
    case 0:
      return car1;
    case 1:
      return car2;
    case 2:
      return car3;
    case 3:
      return car4;
    default:
      return kNoTextures;
  }
}

engine::Renderer* TexMatManager::bodyOf(int car) const {
  // Null stands for a number outside the list, an empty slot and a body without a renderer alike,
  // so callers need a single test.
  if (car < 0 || static_cast<std::size_t>(car) >= TextureMainObj.size()) return nullptr;
  engine::GameObject* body = TextureMainObj[static_cast<std::size_t>(car)].get();
  return body ? body->getComponent<engine::Renderer>() : nullptr;
}

void TexMatManager::showOnly(int car) {
  for (std::size_t i = 0; i < offroadCars.size(); ++i) setActive(offroadCars[i], static_cast<int>(i) == car);
}

// `counter` is zero-based and the label is not: 0 gives "Car 1 of 4" with only the next arrow, 3
// gives "Car 4 of 4" with only the back arrow.
void TexMatManager::showNumberAndArrows() {
  // Readable at the label's own size: which of the cars is on show.
  if (numberOfCar) numberOfCar->text = fmt::format("Car {} of {}", counter + 1, kCarCount);
  setActive(next, counter < kCarCount - 1);
  setActive(back, counter > 0);
}

void TexMatManager::getDefaultTexture(int car) {
  if (car < 0 || car >= kCarCount) {
    engine::logWarning("TexMatManager: there is no car " + std::to_string(car));
    return;
  }
  // Binding comes before the record is checked, so a car without a record still becomes the
  // painter's `Obj` and later work does not land on the car shown before it.
  engine::Renderer* body = bodyOf(car);
  renderer = engine::Ref<engine::Renderer>(body);
  auto* painter = world().instance<BrushPaint>();
  if (painter && car < static_cast<int>(TextureMainObj.size()))
    painter->Obj = TextureMainObj[static_cast<std::size_t>(car)];
  auto* menu = world().instance<career::CarGameManager>();
  const career::Specification* record = menu ? menu->carAt(car) : nullptr;
  if (!body || !record) return;
  body->material().setColor(toEngine(record->carColor));
  // The body follows the colour picker while the paint screen is up: the picker starts from
  // this car's own colour, so the car keeps it until the player picks another.
  if (painter && painter->colourPicker) painter->colourPicker->setColour(toEngine(record->carColor));
  const auto& textures = texturesOf(car);
  // With four textures only 0 to 3 pass. Any other stored index leaves the body's texture as it
  // is; the colour has been applied by then.
  if (record->selectedTex >= 0 && static_cast<std::size_t>(record->selectedTex) < textures.size()) {
    const engine::Texture& tex = textures[static_cast<std::size_t>(record->selectedTex)];
    body->material().setMainTexture(tex);
    if (painter) painter->texture = tex;
  }
}

void TexMatManager::GetTextureFromJSON(int car) {
  // Clamps where ChangeCar(int) refuses: a saved 7 shows car 3 and a -1 shows car 0, so there is a
  // valid car from the first frame on.
  counter = std::clamp(car, 0, kCarCount - 1);
  showOnly(counter);
  showNumberAndArrows();
  getDefaultTexture(counter);
}

void TexMatManager::DecalDefaultTexture() { getDefaultTexture(counter); }

// Expects `counter` to be within range and showOnly to have run. Without a menu or a record the
// arrows and the label still update, but `carSelectBack` is hidden and the selected car stays
// unchanged.
void TexMatManager::afterCarShown() {
  auto* menu = world().instance<career::CarGameManager>();
  const career::Specification* record = menu ? menu->carAt(counter) : nullptr;
  showNumberAndArrows();
  if (menu && record) menu->carName = record->carName;
  // The look of the car on show, with the renderer and painter bound to it.
  getDefaultTexture(counter);
  if (menu) menu->Buying_Options();
  setActive(carSelectBack, record && record->purchase);
  if (counter < static_cast<int>(offroadCars.size()) && offroadCars[static_cast<std::size_t>(counter)])
    kits::widgets::restartTween(*offroadCars[static_cast<std::size_t>(counter)], kTweenId);
  // Only an owned car becomes the selected one.
  if (menu && record && record->purchase) menu->data.selectedCar = counter;
  // CheckActiveCar finds its car by looking for the active display object, not by `counter`, so
  // this only works after showOnly.
  if (auto* tm = world().instance<TextureManager>()) tm->CheckActiveCar();
}

void TexMatManager::ChangeCar(bool forward) {
  for (auto& car : offroadCars) setActive(car, false);
  // `counter` is a public field, so it is brought back into range before the step. At the end the
  // step holds: from 3 forward, min(4, 3) stays 3, and the refresh below still runs.
  counter = std::clamp(counter, 0, kCarCount - 1);
  counter = forward ? std::min(counter + 1, kCarCount - 1) : std::max(counter - 1, 0);
  showOnly(counter);
  afterCarShown();
}

void TexMatManager::ChangeCar(int n) {
  if (n < 0 || n >= kCarCount) {
    engine::logWarning("TexMatManager: there is no car " + std::to_string(n));
    return;
  }
  counter = n;
  showOnly(counter);
  afterCarShown();
}

// Touches only the display object; `counter`, the record and the painter's binding stay, so
// passing true later brings the same car back.
void TexMatManager::carOffWhenUpdateOrDecal(bool show) {
  if (counter >= 0 && static_cast<std::size_t>(counter) < offroadCars.size())
    setActive(offroadCars[static_cast<std::size_t>(counter)], show);
}

void TexMatManager::CarSelectToBackAd() {
  if (auto* ads = world().instance<services::AdsFacade>()) {
    ads->ShowInterstitial();
    ads->Show_Banner_ADS();
  }
}

void TexMatManager::HideBannerAd() {
  if (auto* ads = world().instance<services::AdsFacade>()) ads->HideBanner_ADS();
}

}  // namespace paint_shop
