#pragma once
// Releases an AI ship's path follower when the race starts: once the countdown text reads
// "Go!", after the same 0.6 s the pilots wait before their lap clocks run, so the ship's travel
// and its lap time begin together.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Text;
}
namespace kits::widgets {
class PathFollower;
}

namespace scenes::space {

class AiLaunch : public engine::Component {
 public:
  engine::Ref<engine::Text> timerText;
  engine::Ref<kits::widgets::PathFollower> follower;
  /// Seconds of game time between "Go!" and the release.
  float delay = 0.6f;

  void onStart() override;

 private:
  engine::Sequence release();
};

}  // namespace scenes::space
