/*
 * Builds the sticker list from the sprites and hands the pressed item's index to the painter. Each
 * item carries only that index, so `decals` and the painter's `brushList` have to keep the same
 * order.
 */
#include "paint_shop/decal_manage.hpp"

#include "career/car_game_manager.hpp"
#include "core/shared_instance.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "paint_shop/brush_paint.hpp"

namespace paint_shop {

void DecalManage::onCreate() { core::shareFirst(*this); }

void DecalManage::onStart() { RefreshValue(); }

void DecalManage::registerOperations(engine::Operations& ops) {
  ops.add("RefreshValue", &DecalManage::RefreshValue);
  ops.add("Last", &DecalManage::Last);
}

void DecalManage::RefreshValue() {
  // Clearing first makes a repeated call rebuild the list instead of appending a second set of
  // items.
  Last();
  if (!scrollItemPrefab || !scrollContent) return;
  for (std::size_t i = 0; i < decals.size(); ++i) {
    engine::GameObject* item =
        world().instantiate(scrollItemPrefab, {}, engine::Quat(1, 0, 0, 0), scrollContent.get());
    if (!item) return;
    if (auto* image = item->getComponentInChildren<engine::Image>(true)) image->sprite = decals[i];
    if (auto* data = item->getComponent<DecalData>()) data->DecalNumber = static_cast<int>(i);
    items.emplace_back(item);
  }
  if (scrollview) scrollview->setVerticalNormalizedPosition(1);
}

void DecalManage::Last() {
  for (auto& item : items)
    if (item) destroy(*item);
  items.clear();
}

void DecalData::registerOperations(engine::Operations& ops) {
  ops.add("DecalNumSend", &DecalData::DecalNumSend);
}

void DecalData::DecalNumSend() {
  if (auto* menu = world().instance<career::CarGameManager>()) menu->PlayButtonSound(1);
  auto* painter = world().instance<BrushPaint>();
  if (!painter) return;
  // The list is sized by the sprites, not the brushes, so an index can run past the end: with 10
  // brushes, 10 is refused and `BrushInt` keeps its earlier value, though the click has already
  // sounded.
  if (DecalNumber < 0 || static_cast<std::size_t>(DecalNumber) >= painter->brushList.size()) {
    engine::logWarning("DecalData: sticker " + std::to_string(DecalNumber) + " has no brush");
    return;
  }
  painter->BrushInt = DecalNumber;
}

}  // namespace paint_shop
