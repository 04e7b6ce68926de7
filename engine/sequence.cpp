/*
 * Records on the running sequence's shared state what it waits for and which coroutine to resume.
 */
#include "engine/sequence.hpp"

#include "engine/world.hpp"

namespace engine::detail {

void WaitAwaiter::await_suspend(Sequence::Handle h) {
  SequenceState& s = *h.promise().state;
  const Time& time = s.world->time();
  // h may be a nested sequence, so the leaf is the innermost frame and not necessarily the root.
  s.leaf = h;
  s.wait = kind;
  s.suspendedFrame = time.frameCount();
  switch (kind) {
    case WaitKind::GameTime:
      s.wakeAt = time.timePrecise() + seconds;
      break;
    case WaitKind::RealTime:
      s.wakeAt = time.unscaledTimePrecise() + seconds;
      break;
    case WaitKind::Until:
      s.until = std::move(until);
      break;
    case WaitKind::Async:
      s.async = std::move(async);
      break;
    default:
      break;
  }
}

}  // namespace engine::detail
