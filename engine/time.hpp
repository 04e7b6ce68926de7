#pragma once
// The world's clocks. Seconds throughout; "scaled" times follow timeScale (0 pauses).

#include <cstdint>

namespace engine {

class Time {
 public:
  /// Scaled seconds of this frame; inside a physics step, the fixed step.
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  /// A positive, finite number of seconds; anything else would stall the frame loop, so it is
  /// refused with a log line and the old step kept.
  void setFixedDeltaTime(float seconds);
  /// Scaled seconds since the app started, at the beginning of this frame.
  float time() const { return static_cast<float>(time_); }
  double timePrecise() const { return time_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  double unscaledTimePrecise() const { return unscaledTime_; }
  float timeSinceSceneLoad() const { return static_cast<float>(time_ - sceneLoadTime_); }
  /// Frames begun since the app started (the first frame is 1).
  std::int64_t frameCount() const { return frameCount_; }
  float timeScale() const { return timeScale_; }
  /// Negative scales read as 0; a scale that is not a finite number is refused with a log line.
  void setTimeScale(float scale);
  /// Longest scaled frame time; slower frames are clipped so physics never spirals.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

 private:
  friend class World;

  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  double time_ = 0;
  double unscaledTime_ = 0;
  double sceneLoadTime_ = 0;
  double fixedAccumulator_ = 0;
  std::int64_t frameCount_ = 0;
  float timeScale_ = 1;
  bool inPhysicsStep_ = false;
};

}  // namespace engine
