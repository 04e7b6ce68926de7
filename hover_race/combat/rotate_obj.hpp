#pragma once
// A collectable on the track (crystal, diamond, shield or nitro charge), taken by the player.

#include "engine/component.hpp"

namespace hover_race {

enum class Collectable { Crystal = 0, Diamond = 1, shield = 2, nitro = 3 };

class RotateObj : public engine::Component {
 public:
  /// Chosen at start from the tag: "Crystal", "Diamond", "shield", "nos"; others keep Crystal.
  Collectable coll = Collectable::Crystal;

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

  static constexpr int kCrystalValue = 100;
};

}  // namespace hover_race
