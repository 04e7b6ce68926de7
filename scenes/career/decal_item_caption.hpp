#pragma once
// Names a paint-shop sticker item on its caption (child 0): "Sticker 1" for the first sticker,
// read from the item's sticker number once the list has set it.

#include "engine/component.hpp"

namespace scenes::career {

class DecalItemCaption : public engine::Component {
 public:
  void onStart() override;
};

}  // namespace scenes::career
