#pragma once
// A trackside figure (the flag girl at the start) that plays its clip animation once the scene
// starts.

#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Animation;
}

namespace car_race {

class GirlManager : public engine::Component {
 public:
  engine::Ref<engine::Animation> anim;
  /// The clip played at the start; empty for the animation's own default clip.
  std::string start;

  void onStart() override;
};

}  // namespace car_race
