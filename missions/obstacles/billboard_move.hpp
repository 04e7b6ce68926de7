#pragma once
// Scrolls the main texture of its renderer horizontally at `scrollSpeed` texture widths a
// second of level time.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Renderer;
}

namespace missions {

class BillboardMove : public engine::Component {
 public:
  float scrollSpeed = 0.5f;
  engine::Ref<engine::Renderer> renderer;  // its own renderer when empty

  void onFrame() override;
};

}  // namespace missions
