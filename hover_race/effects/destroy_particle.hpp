#pragma once
// An effect that removes its object 4 s after it starts.

#include "engine/component.hpp"

namespace hover_race {

class DestroyParticle : public engine::Component {
 public:
  void onStart() override;
  static constexpr float kLifeSeconds = 4;
};

}  // namespace hover_race
