/*
 * Starts a ship's path follower from a sequence that polls the countdown text for the start
 * signal, then waits out the delay.
 */
#include "scenes/space/ai_launch.hpp"

#include "engine/ui/text.hpp"
#include "hover_race/race_control/start_signal.hpp"
#include "kits/widgets/path_follower.hpp"

namespace scenes::space {

void AiLaunch::onStart() { startSequence("release", release()); }

engine::Sequence AiLaunch::release() {
  co_await engine::waitUntil([this] { return hover_race::startSignalGiven(timerText); });
  co_await engine::wait(delay);
  if (follower) follower->Play();
}

}  // namespace scenes::space
