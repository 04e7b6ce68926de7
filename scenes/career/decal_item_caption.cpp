/*
 * Writes a sticker item's caption once, at start, from the DecalData on the same object:
 * DecalNumber 2 gives "Sticker 3". Without data, child or Text it does nothing.
 */
#include "scenes/career/decal_item_caption.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "paint_shop/decal_manage.hpp"

namespace scenes::career {

void DecalItemCaption::onStart() {
  const auto* data = gameObject().getComponent<paint_shop::DecalData>();
  engine::Transform* child = transform().childCount() > 0 ? transform().child(0) : nullptr;
  auto* caption = child ? child->gameObject().getComponent<engine::Text>() : nullptr;
  if (data && caption) caption->text = "Sticker " + std::to_string(data->DecalNumber + 1);
}

}  // namespace scenes::career
