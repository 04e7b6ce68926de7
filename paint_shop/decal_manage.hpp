#pragma once
// The sticker list of the paint screen: one item per sticker picture, built on the first frame
// and destroyed on leaving. Picture i is brush i of the painter.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/texture.hpp"
#include "engine/world.hpp"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace paint_shop {

class DecalManage : public engine::Component {
 public:
  std::vector<engine::Sprite> decals;
  engine::Ref<engine::ScrollRect> scrollview;
  engine::Ref<engine::GameObject> scrollContent;
  engine::Template scrollItemPrefab;  // an item with an Image and a DecalData

  std::vector<engine::Ref<engine::GameObject>> items;

  void onCreate() override;
  void onStart() override;
  void registerOperations(engine::Operations& ops) override;

  void RefreshValue();
  void Last();
};

/// One sticker item of the list.
class DecalData : public engine::Component {
 public:
  int DecalNumber = 0;

  void registerOperations(engine::Operations& ops) override;
  /// Click sound, then this sticker becomes the brush.
  void DecalNumSend();
};

}  // namespace paint_shop
