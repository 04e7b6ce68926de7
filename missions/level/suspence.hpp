#pragma once
// Sets its wheel collider's suspension distance every frame to the class-wide `Susp_Front`,
// which the level's suspension buttons change for all wheels at once. `Susp_Front` is 0.2 when
// the class is first used and again whenever a Suspence starts.

#include "engine/component.hpp"

namespace missions {

/// The world's class-wide `Susp_Front` (metres).
float& suspenceFront(engine::World& world);

class Suspence : public engine::Component {
 public:
  static constexpr float kDefaultFront = 0.2f;

  void onStart() override;
  void onFrame() override;
};

}  // namespace missions
