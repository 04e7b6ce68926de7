#pragma once
// The headless input device, driven by tests and the scenario runner. Changes show at the next
// latch; a press that is released before it was latched still counts for one frame (so "back"
// and quick taps are never lost), and every press reads as "down" at the next latch, also one
// that follows a press latched the frame before (two "back"s a frame apart are two presses).

#include <string>
#include <string_view>

#include "engine/input/input_state.hpp"

namespace engine {

class ScriptedInput : public InputSource {
 public:
  void setAxis(std::string_view name, float value);
  /// Stops overriding an axis (its keys, if any, drive it again).
  void clearAxis(std::string_view name);
  void pressButton(std::string_view name);
  void releaseButton(std::string_view name);
  void pressKey(KeyCode key);
  void releaseKey(KeyCode key);
  /// The Android back key: Escape down for one frame.
  void pressBack();
  void pressMouse(int button);
  void releaseMouse(int button);
  void setPointer(Vec2 position);
  /// Device acceleration in g.
  void setTilt(glm::vec3 acceleration);

  /// A new finger at `position`; returns its finger id (the lowest free).
  int beginTouch(Vec2 position);
  void moveTouch(int fingerId, Vec2 position);
  /// Lifts a finger (Ended at the next latch, gone after).
  void endTouch(int fingerId);
  void cancelTouch(int fingerId);
  /// The finger nearest to `position` among those down, or -1.
  int nearestTouch(Vec2 position) const;
  bool hasTouch(int fingerId) const;

  void poll(InputState& out) override;

 private:
  struct Pending {
    std::set<std::string, std::less<>> buttons;
    std::set<KeyCode> keys;
    std::set<int> mouse;
    std::set<int> touches;
  };
  InputState state_;
  // Releases asked for before the press was latched; applied right after the next latch.
  Pending releaseAfterLatch_;
  // Presses not yet latched.
  Pending unlatched_;
  // Presses not yet latched of keys, buttons and mouse buttons that were up (or on their way up)
  // when pressed: each reads as "down" at the next latch.
  Pending pressed_;
};

}  // namespace engine
