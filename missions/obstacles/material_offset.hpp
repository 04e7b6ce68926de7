#pragma once
// Texture scrollers of the scenery: the main texture's offset follows the time since the level
// started. `MaterialOffset` scrolls it vertically, `BillboardMove` and `ArrowOffSet`
// horizontally, each at `scrollSpeed` texture widths a second.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Renderer;
}

namespace missions {

class MaterialOffset : public engine::Component {
 public:
  float scrollSpeed = 0.5f;
  engine::Ref<engine::Renderer> renderer;  // its own renderer when empty

  void onFrame() override;
};

}  // namespace missions
