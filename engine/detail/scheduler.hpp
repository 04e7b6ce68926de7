#pragma once
// The World's sequences (coroutines owned by components) and repeating tasks, and the two frame
// phases that resume them: the sequence phase (5) and the end of the frame (7). Private to the
// engine: components reach it through their own startSequence / invoke calls.

#ifndef TRIDRIVE_BUILDING_ENGINE
#error "engine/detail is private to the engine library; use engine/world.hpp"
#endif

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sequence.hpp"

namespace engine {

class Component;
class Time;
class World;

class Scheduler {
 public:
  /// A repeating task whose period is shorter than a frame fires at most this many times in one
  /// frame to catch up (the rest waits for the next frames), so a tiny period cannot stall a frame.
  static constexpr int kMaxCatchUpFirings = 64;

  Scheduler(World& world, const Time& time) : world_(world), time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Runs the body at once up to its first wait. The owner must be live and active.
  void start(Component& owner, std::string name, Sequence sequence);
  /// Stops the owner's sequences of that name (every one for an empty name); their frames are
  /// destroyed without being resumed.
  void stop(const Component& owner, std::string_view name);
  bool isRunning(const Component& owner, std::string_view name) const;

  /// First firing after `delay` seconds of game time, then every `period` (< 0: once).
  void addInvoke(Component& owner, std::string name, float delay, float period, std::function<void()> fn);
  /// Cancels the owner's tasks of that name (every one for an empty name).
  void cancelInvoke(const Component& owner, std::string_view name);
  bool isInvoking(const Component& owner, std::string_view name) const;

  /// Stops everything the owner runs; costs nothing for a component that never scheduled.
  void stopOwned(const Component& owner);

  /// Phase 5: sequences waiting for the next frame, for time, for a condition or a load resume;
  /// then repeating tasks fire, in the order they were set up.
  void runSequencePhase();
  /// Phase 7: sequences waiting for the end of this frame resume.
  void runEndOfFrame();

  /// Destroys every coroutine frame without resuming it (the world is going).
  void clear();

 private:
  struct Invoke {
    Component* owner;
    std::string name;
    double nextAt;
    double period;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
  };

  void resume(detail::SequenceState& state);
  static void finishIfStopped(detail::SequenceState& state);
  void eraseFinished();

  World& world_;
  const Time& time_;
  std::vector<std::unique_ptr<detail::SequenceState>> sequences_;
  std::vector<std::unique_ptr<Invoke>> invokes_;
};

}  // namespace engine
