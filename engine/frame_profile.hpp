#pragma once
// Where a World's frames spend their wall time, phase by phase (the phases of world.hpp). The
// World adds every frame into its profile; benchmarks and `tridrive --profile` print it.

#include <array>
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

enum class FramePhase : std::uint8_t {
  SceneLoads,    // 1. pending scene loads applied
  PhysicsHooks,  // 2. onPhysicsStep of the components (and the starts owed before a step)
  PhysicsStep,   // 2. the physics systems' step
  Contacts,      // 2. the step's trigger and collision callbacks
  Input,         // 3. input latched
  Starts,        // 4. onStart of components that have not started
  Frame,         // 4. onFrame
  Sequences,     // 5. sequences resumed, repeating tasks fired
  LateFrame,     // 6. onLateFrame
  EndOfFrame,    // 7. end-of-frame sequences
  Destroys,      // 7. deferred destroys
  Commit,        // 7. systems' end of frame, PrefStore commit
};
inline constexpr int kFramePhaseCount = 12;

/// "scene loads", "physics hooks", ... as the summary prints them.
std::string_view framePhaseName(FramePhase phase);

struct FrameProfile {
  /// Wall seconds per phase, summed over the frames since the last reset.
  std::array<double, kFramePhaseCount> seconds{};
  std::int64_t frames = 0;
  std::int64_t physicsSteps = 0;

  double& operator[](FramePhase phase) { return seconds[static_cast<std::size_t>(phase)]; }
  double operator[](FramePhase phase) const { return seconds[static_cast<std::size_t>(phase)]; }
  double total() const;
  void reset() { *this = {}; }
};

/// A table: one line per phase with its total milliseconds, milliseconds per frame and share.
std::string formatFrameProfile(const FrameProfile& profile);
void printFrameProfile(const FrameProfile& profile, std::ostream& out);

namespace detail {
// Splits a run of back-to-back phases: each lap adds the time since the previous lap (or the
// start) to one phase, so n phases cost n + 1 clock reads.
class PhaseClock {
 public:
  explicit PhaseClock(FrameProfile& profile) : profile_(profile), mark_(std::chrono::steady_clock::now()) {}
  void lap(FramePhase phase) {
    const auto now = std::chrono::steady_clock::now();
    profile_[phase] += std::chrono::duration<double>(now - mark_).count();
    mark_ = now;
  }

 private:
  FrameProfile& profile_;
  std::chrono::steady_clock::time_point mark_;
};
}  // namespace detail

}  // namespace engine
