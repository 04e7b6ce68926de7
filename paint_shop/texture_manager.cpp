/*
 * Runs the four texture buttons against the record of the car on show. TextureNumber previews a
 * texture at once but writes it to the record only when it is owned. That leaves the record as the
 * way back: checkForBuyButton feeds the stored index through TextureNumber again to replace an
 * unbought preview. CheckActiveCar redraws just the locks and goes by the active display object
 * instead of `TexMatManager::counter`.
 */
#include "paint_shop/texture_manager.hpp"

#include <fmt/format.h>

#include "career/car_game_manager.hpp"
#include "career/save/career_defaults.hpp"
#include "core/shared_instance.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "paint_shop/brush_paint.hpp"
#include "paint_shop/tex_mat_manager.hpp"

namespace paint_shop {

namespace {

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

// Ignores an index outside the list, so the lock and glow lists may hold fewer than four entries.
template <class T>
void setAt(const std::vector<engine::Ref<T>>& refs, int i, bool active) {
  if (i >= 0 && static_cast<std::size_t>(i) < refs.size())
    setActive(refs[static_cast<std::size_t>(i)], active);
}

// Texture numbers start at 0 while the record's fields start at 1, so texture 2 reads `tex3`. An
// unknown number counts as not owned.
bool owned(const career::Specification& car, int tex) {
  switch (tex) {
    case 0:
      return car.tex1;
    case 1:
      return car.tex2;
    case 2:
      return car.tex3;
    case 3:
      return car.tex4;
    default:
      return false;
  }
}

int priceOf(const career::Specification& car, int tex) {
  switch (tex) {
    case 0:
      return car.tex1Price;
    case 1:
      return car.tex2Price;
    case 2:
      return car.tex3Price;
    case 3:
      return car.tex4Price;
    default:
      return 0;
  }
}

}  // namespace

void TextureManager::onCreate() { core::shareFirst(*this); }

void TextureManager::registerOperations(engine::Operations& ops) {
  ops.add("TextureNumber", &TextureManager::TextureNumber);
  ops.add("checkForBuyButton", &TextureManager::checkForBuyButton);
  ops.add("CheckActiveCar", &TextureManager::CheckActiveCar);
  ops.add("ShowUnlockedLevel", &TextureManager::ShowUnlockedLevel);
}

engine::Text* TextureManager::priceLabel() const {
  if (!textBuy) return nullptr;
  engine::Transform* child = textBuy->transform().child(1);
  return child ? child->gameObject().getComponent<engine::Text>() : nullptr;
}

void TextureManager::TextureNumber(int v) {
  if (v < 0 || v > 3) {
    engine::logWarning("TextureManager: there is no texture " + std::to_string(v));
    return;
  }
  // 1. The highlight.
  selectedTex = v;
  // Walks the whole list, so the frame lit by the previous press goes out in the same pass.
  for (int i = 0; i < static_cast<int>(glow.size()); ++i) setAt(glow, i, i == v);

  auto* picker = world().instance<TexMatManager>();
  auto* menu = world().instance<career::CarGameManager>();
  const int car = picker ? picker->counter : 0;

  // 2. A preview on the car on show, owned or not.
  if (picker) {
    // The painter's base texture is changed together with the body's, so both hold the previewed
    // texture. A car with fewer textures than `v` requires skips the preview but still goes
    // through the ownership step.
    const auto& textures = picker->texturesOf(car);
    if (static_cast<std::size_t>(v) < textures.size()) {
      if (engine::Renderer* body = picker->bodyOf(car))
        body->material().setMainTexture(textures[static_cast<std::size_t>(v)]);
      if (auto* painter = world().instance<BrushPaint>())
        painter->texture = textures[static_cast<std::size_t>(v)];
    }
  }

  // 3. Owned or for sale.
  career::Specification* record = menu ? menu->carAt(car) : nullptr;
  if (record) {
    // Ownership decides whether the choice is kept. An unowned texture leaves `selectedTex` in the
    // record alone, shows the price and hides the menu's `playBtDecal`, so the player cannot go on
    // through that button with a mere preview.
    if (owned(*record, v)) {
      setActive(textBuy, false);
      record->selectedTex = v;
      setAt(lockObj, v, false);
      setActive(menu->playBtDecal, true);
    } else {
      setActive(textBuy, true);
      if (engine::Text* price = priceLabel()) price->text = std::to_string(priceOf(*record, v));
      setAt(lockObj, v, true);
      setActive(menu->playBtDecal, false);
    }
  }

  // 4. The figures of the selected level's car.
  if (menu) {
    const career::Levels& levels = menu->levelsView();
    // The level indexes the figure arrays, so it is clamped first: a SelectedMap of -1 reads level
    // 0. The figures depend on the level alone, not on the texture pressed.
    const auto level =
        static_cast<std::size_t>(std::clamp(menu->data.levels.SelectedMap, 0, career::kLevelCount - 1));
    const float values[3] = {static_cast<float>(levels.win_Top[level]), levels.win_Handling[level],
                             static_cast<float>(levels.win_Nitro[level])};
    const std::string texts[3] = {fmt::format("{} <size=30><b>km/h</b></size>", levels.win_Top[level]),
                                  fmt::format("{} <size=30><b> gs</b></size>", levels.win_Handling[level]),
                                  // Nitro lasts seconds, as the car card and the reward card say.
                                  fmt::format("{} <size=30><b> sec</b></size>", levels.win_Nitro[level])};
    for (std::size_t i = 0; i < 3; ++i) {
      // Labels and bars are tested separately, so a panel with a missing or unset entry still
      // fills the others.
      if (i < carDetails.size() && carDetails[i]) carDetails[i]->text = texts[i];
      if (i < carSliders.size() && carSliders[i]) carSliders[i]->setValue(values[i]);
    }
  }
}

void TextureManager::checkForBuyButton() {
  auto* menu = world().instance<career::CarGameManager>();
  // The car on show, whose texture a preview changed (the selected car when none is shown).
  const auto* picker = world().instance<TexMatManager>();
  const int car = picker ? picker->counter : (menu ? menu->data.selectedCar : 0);
  career::Specification* record = menu ? menu->carAt(car) : nullptr;
  if (!record) return;
  // TextureNumber rejects numbers outside 0 to 3, hence the clamp. If texture 1 is stored and an
  // unowned 3 is being previewed, this puts 1 back on the body and updates the buy button to
  // match.
  TextureNumber(std::clamp(record->selectedTex, 0, 3));
  for (int k = 0; k < static_cast<int>(glow.size()); ++k) setAt(glow, k, false);
  // TextureNumber sets only the lock of the texture it was given, so all four are worked out again
  // here from the record.
  for (int k = 0; k < 4; ++k) setAt(lockObj, k, !owned(*record, k));
  setAt(glow, std::clamp(record->selectedTex, 0, 3), true);
}

void TextureManager::CheckActiveCar() {
  // Starts with everything locked and then opens what is owned. If the picker or the menu is
  // absent, or no display car is active, all locks stay on.
  for (int k = 0; k < static_cast<int>(lockObj.size()); ++k) setAt(lockObj, k, true);
  auto* picker = world().instance<TexMatManager>();
  auto* menu = world().instance<career::CarGameManager>();
  if (!picker || !menu) return;
  // The display car that is active.
  for (int car = 0; car < static_cast<int>(picker->offroadCars.size()); ++car) {
    const auto& display = picker->offroadCars[static_cast<std::size_t>(car)];
    if (!display || !display->activeSelf()) continue;
    if (const career::Specification* record = menu->carAt(car))
      for (int k = 0; k < 4; ++k)
        if (owned(*record, k)) setAt(lockObj, k, false);
    // Only the first active display car counts, which is why the picker keeps just one of them
    // active.
    break;
  }
}

void TextureManager::ShowUnlockedLevel() {
  auto& prefs = world().prefs();
  if (prefs.getInt(kShowNewLevelKey) != 1) return;
  // The stored 1 is a one-time request. Overwriting it before the notice is shown keeps later
  // calls from showing it again until 1 is stored anew.
  prefs.setInt(kShowNewLevelKey, 100);
  setActive(newLevelUnlockPref, true);
}

}  // namespace paint_shop
