#pragma once
// A bump on the track: when it is created it adds a trigger box of the bump's size (taking the
// mesh collider's physics material); the player's car entering it plays its bump sound.

#include "engine/component.hpp"

namespace car_race {

class Bumper : public engine::Component {
 public:
  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;

  /// The trigger box, in the object's local units.
  static constexpr float kCenter[3] = {-0.002417f, 1.585321f, -0.023266f};
  static constexpr float kSize[3] = {7.991362f, 4.208674f, 7.937481f};
};

}  // namespace car_race
