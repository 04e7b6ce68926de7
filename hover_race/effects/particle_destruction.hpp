#pragma once
// An effect that removes its object 3 s after it starts.

#include "engine/component.hpp"

namespace hover_race {

class ParticleDestruction : public engine::Component {
 public:
  void onStart() override;
  static constexpr float kLifeSeconds = 3;
};

}  // namespace hover_race
