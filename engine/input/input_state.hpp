#pragma once
// What the input devices hold at one moment: the picture an input source writes and the Input
// system latches once a frame.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/key_code.hpp"
#include "engine/math.hpp"

namespace engine {

/// A finger on the screen as a device reports it. Pixels from the bottom-left.
struct TouchPoint {
  int fingerId = 0;
  Vec2 position{0, 0};
  /// The system took the touch away (a call, a gesture): reported Canceled, not Ended.
  bool canceled = false;
};

struct InputState {
  /// Axes a device sets directly (stick, scripted values), -1..1 for sticks.
  std::map<std::string, float, std::less<>> axes;
  /// Virtual buttons held ("Fire1", "Brake"), besides those held through their keys.
  std::set<std::string, std::less<>> buttons;
  std::set<KeyCode> keys;
  /// Mouse buttons held: 0 left, 1 right, 2 middle.
  std::set<int> mouseButtons;
  std::vector<TouchPoint> touches;
  /// Pixels from the bottom-left.
  Vec2 pointer{0, 0};
  /// Device acceleration in g; lying flat face up reads (0, 0, -1).
  glm::vec3 acceleration{0, 0, -1};

  /// Presses made since the last latch, held now. A key released and pressed again between two
  /// latches looks held in both pictures; listed here, its press still reads as "down".
  std::set<std::string, std::less<>> pressedButtons;
  std::set<KeyCode> pressedKeys;
  std::set<int> pressedMouseButtons;
};

/// A device feeding the Input system. poll() runs at every latch, in the order the sources were
/// added, each writing its part of the next frame's state.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void poll(InputState& state) = 0;
};

}  // namespace engine
