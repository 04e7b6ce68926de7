#pragma once
// A sound asset handle: its name and length. The headless build plays nothing; the frontend
// loads the samples by name.

#include <string>

namespace engine {

struct AudioClip {
  std::string name;
  /// Seconds at pitch 1.
  float length = 0;

  explicit operator bool() const { return !name.empty(); }
  bool operator==(const AudioClip&) const = default;
};

}  // namespace engine
