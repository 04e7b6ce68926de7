/*
 * Runs timed actions as the playhead passes them. Keys are kept sorted, with a parallel list of
 * flags marking those already run; frame playback, jumps and starting from stop all move forward
 * through one routine. Actions may change the timeline while it runs, so a generation counter
 * tells an outer pass that its position is out of date.
 */
#include "engine/animation/timeline.hpp"

#include <algorithm>
#include <cmath>

#include "engine/world.hpp"

namespace engine {

void Timeline::addKey(double time, std::function<void()> action, std::string name) {
  // upper_bound places a new key after those of equal time, which keeps the order of adding.
  auto at =
      std::upper_bound(keys_.begin(), keys_.end(), time, [](double t, const Key& k) { return t < k.time; });
  // Taken before the insert, which invalidates the iterator; both lists must grow at the same
  // index.
  const auto index = at - keys_.begin();
  // A key added behind the playhead of a running timeline counts as passed.
  const bool passed = state_ != TimelineState::Stopped && time <= time_;
  keys_.insert(at, Key{time, std::move(action), std::move(name)});
  fired_.insert(fired_.begin() + index, passed);
}

double Timeline::duration() const {
  if (duration_ >= 0) return duration_;
  return keys_.empty() ? 0.0 : keys_.back().time;
}

void Timeline::rearmAfter(double seconds) {
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i].time > seconds) fired_[i] = false;
}

void Timeline::advanceTo(double target) {
  const int generation = generation_;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].time > target) break;
    // Also skips the current key if its action inserted an earlier one and shifted it along.
    if (fired_[i]) continue;
    fired_[i] = true;
    time_ = keys_[i].time;  // the action sees the time of its own key
    // Copied: the action may add keys (moving the list) or destroy this timeline's object.
    const std::function<void()> action = keys_[i].action;
    if (action) action();
    // A jump or stop inside the action has already set the time, so writing the target would undo
    // it. Pausing does not end the pass.
    if (generation != generation_) return;
  }
  time_ = target;
}

void Timeline::play() {
  if (state_ == TimelineState::Playing) return;
  const bool fromStop = state_ == TimelineState::Stopped;
  state_ = TimelineState::Playing;
  // The state is already Playing here, so an action at time 0 can pause or stop the timeline.
  if (fromStop) advanceTo(time_);
}

void Timeline::stop() {
  if (state_ == TimelineState::Stopped && time_ == 0) return;
  const bool wasRunning = state_ != TimelineState::Stopped;
  ++generation_;
  state_ = TimelineState::Stopped;
  time_ = 0;
  // -1 rather than 0, because the comparison is strict and a key at time 0 must be re-armed too.
  rearmAfter(-1);
  // Invoked last, so a listener sees a rewound timeline and may play it again.
  if (wasRunning) stopped.invoke();
}

void Timeline::pause() {
  if (state_ == TimelineState::Playing) state_ = TimelineState::Paused;
}

void Timeline::setTime(double seconds) {
  // Without this, std::max(0.0, NaN) would give 0 and rewind the timeline.
  if (std::isnan(seconds)) return;
  seconds = std::max(0.0, seconds);
  ++generation_;
  if (seconds >= time_) {
    advanceTo(seconds);
  } else {
    time_ = seconds;
    // Going back from 5 to 2 re-arms a key at 3, but one at exactly 2 stays passed.
    rearmAfter(seconds);
  }
}

void Timeline::onCreate() {
  if (playOnAwake) play();
}

void Timeline::onFrame() {
  if (state_ != TimelineState::Playing) return;
  const double target = time_ + world().time().deltaTime();
  const double end = duration();
  if (target < end) {
    advanceTo(target);
    return;
  }
  const int generation = ++generation_;
  advanceTo(end);
  if (generation != generation_ || state_ != TimelineState::Playing) return;
  // The state remains Playing with the time at the end, and `stopped` is not invoked.
  if (wrapMode == TimelineWrap::Hold) return;
  if (wrapMode == TimelineWrap::Loop && end > 0) {
    // Carries the overshoot over: with an end of 10, a target of 10.5 resumes at 0.5 and runs the
    // keys up to there.
    time_ = std::fmod(target, end);
    rearmAfter(-1);
    advanceTo(time_);
    return;
  }
  stop();
}

void Timeline::registerOperations(Operations& ops) {
  ops.add("Play", &Timeline::play);
  ops.add("Stop", &Timeline::stop);
  ops.add("Pause", &Timeline::pause);
  ops.addCall<Timeline, float>("SetTime", [](Timeline& t, float seconds) { t.setTime(seconds); });
}

}  // namespace engine
