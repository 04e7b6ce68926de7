#pragma once
// The intro timeline player: actions keyed at times, run as playback (or a jump of `time`)
// passes them. Each key runs once per pass: moving the time forward runs every key it passes
// over, in time order; moving it back re-arms the keys after the new time. Playback advances in
// game time and stops at `duration` (or loops with `wrapMode`).

#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

enum class TimelineState { Stopped, Playing, Paused };
enum class TimelineWrap { None, Hold, Loop };

class Timeline : public Component {
 public:
  struct Key {
    /// Seconds from the start.
    double time = 0;
    std::function<void()> action;
    std::string name;
  };

  /// Starts on creation (the scene's intro).
  bool playOnAwake = true;
  TimelineWrap wrapMode = TimelineWrap::None;
  /// Runs when playback reaches the end and stops, and on stop().
  UiEvent<> stopped;

  /// Keeps keys in time order; keys at equal times run in the order added.
  void addKey(double time, std::function<void()> action, std::string name = {});
  const std::vector<Key>& keys() const { return keys_; }

  /// Seconds; the last key's time unless set.
  double duration() const;
  void setDuration(double seconds) { duration_ = seconds; }

  /// From the start when stopped (keys at time 0 run at once), else resumes.
  void play();
  /// Back to time 0, nothing runs; keys are re-armed.
  void stop();
  void pause();
  void resume() { play(); }
  TimelineState state() const { return state_; }

  double time() const { return time_; }
  /// Jumps; forward runs the keys passed over, once each, in time order.
  void setTime(double seconds);

  void onCreate() override;
  void onFrame() override;
  void registerOperations(Operations& ops) override;

 private:
  void advanceTo(double target);
  void rearmAfter(double seconds);

  std::vector<Key> keys_;
  std::vector<bool> fired_;
  double duration_ = -1;
  double time_ = 0;
  // Bumped by every jump and stop, so a key action that moves the timeline ends the pass that
  // ran it.
  int generation_ = 0;
  TimelineState state_ = TimelineState::Stopped;
};

}  // namespace engine
