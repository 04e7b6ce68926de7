#pragma once
// A trackside animal that starts running when told to (Run sets its animator parameter to 1):
// from then on it moves straight toward `target` at `speed` units per second.

#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace car_race {

enum class AnimalKind { Crocodile, chicken, goat, bear };

class AnimalManager : public engine::Component {
 public:
  std::string animPara = "Run";
  AnimalKind animList = AnimalKind::Crocodile;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> target;
  float speed = 4;

  void Run();

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;
};

}  // namespace car_race
