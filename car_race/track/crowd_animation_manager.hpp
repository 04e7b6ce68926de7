#pragma once
// A spectator: its animator's "PeopleAnim" picks one of seven idle animations at the start.

#include <string_view>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Animator;
}

namespace car_race {

enum class CrowdAnim { one, two, theree, four, five, six, seven };

class CrowdAnimationManager : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  CrowdAnim myanim = CrowdAnim::one;
  static constexpr std::string_view animKey = "PeopleAnim";

  void onStart() override;
};

}  // namespace car_race
