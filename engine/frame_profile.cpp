/*
 * Turns the wall times gathered in a FrameProfile into a text table with one row per phase.
 */
#include "engine/frame_profile.hpp"

#include <fmt/format.h>

#include <numeric>
#include <ostream>

namespace engine {

std::string_view framePhaseName(FramePhase phase) {
  // Indexed by the enum's value, so the order must follow FramePhase. A missing name would still
  // compile and leave an empty string at the end.
  static constexpr std::array<std::string_view, kFramePhaseCount> kNames = {
      "scene loads", "physics hooks", "physics step", "contacts",     "input",    "starts",
      "frame",       "sequences",     "late frame",   "end of frame", "destroys", "commit"};
  return kNames[static_cast<std::size_t>(phase)];
}

double FrameProfile::total() const { return std::accumulate(seconds.begin(), seconds.end(), 0.0); }

std::string formatFrameProfile(const FrameProfile& profile) {
  const double total = profile.total();
  // With no frames yet the divisor is 1, which avoids a division by zero.
  const double frames = profile.frames > 0 ? static_cast<double>(profile.frames) : 1.0;
  std::string out = fmt::format("Frame profile: {} frames, {} physics steps, {:.1f} ms\n", profile.frames,
                                profile.physicsSteps, total * 1e3);
  out += fmt::format("  {:<14}{:>12}{:>12}{:>8}\n", "phase", "ms", "us/frame", "share");
  for (int i = 0; i < kFramePhaseCount; ++i) {
    const double s = profile.seconds[static_cast<std::size_t>(i)];
    // For example, 0.5 s over 100 frames prints 500.00 ms and 5000.00 us/frame. The share takes 7
    // columns plus the percent sign, matching the header's 8.
    out += fmt::format("  {:<14}{:>12.2f}{:>12.2f}{:>7.1f}%\n", framePhaseName(static_cast<FramePhase>(i)),
                       s * 1e3, s * 1e6 / frames, total > 0 ? 100 * s / total : 0.0);
  }
  return out;
}

void printFrameProfile(const FrameProfile& profile, std::ostream& out) { out << formatFrameProfile(profile); }

}  // namespace engine
