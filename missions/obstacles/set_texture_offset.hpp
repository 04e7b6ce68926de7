#pragma once
// A three-row texture sheet shown one row at a time: 5 s after it starts, and every 5 s after,
// the main texture's vertical offset rises by 1/3.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Renderer;
}

namespace missions {

class SetTextureOffset : public engine::Component {
 public:
  float offsetValue = 0;
  engine::Ref<engine::Renderer> renderer;  // its own renderer when empty

  static constexpr float kStepSeconds = 5;

  void onStart() override;
};

}  // namespace missions
