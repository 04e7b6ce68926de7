#pragma once
// The input of the current frame, latched once a frame (phase 3) from the input sources: named
// axes and buttons, keys, mouse, touches with phases, tilt and the pointer. "Down" and "up"
// flags hold for exactly the frame of the change.
//
// Default bindings (the frontend may add more):
//   "Horizontal"  RightArrow / D positive, LeftArrow / A negative
//   "Vertical"    UpArrow / W positive, DownArrow / S negative
//   "Fire1"       LeftControl, Mouse0        "Jump", "Brake"  Space
//   "Cancel"      Escape                     "Submit"         Return
//   "Mouse X", "Mouse Y"  pointer movement this frame × 0.1
// Axes driven by keys move toward their target at 3 units per second (getAxis) and jump there
// (getAxisRaw); axes a source sets directly read the same through both.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_state.hpp"
#include "engine/input/key_code.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/world.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};
  /// Movement since the last frame, pixels.
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
  /// Real seconds since the last frame.
  float deltaTime = 0;
  int tapCount = 1;
};

struct AxisBinding {
  std::vector<KeyCode> positive;
  std::vector<KeyCode> negative;
  /// Units per second toward the keys' target.
  float sensitivity = 3;
  /// Jumps to 0 first when the direction reverses.
  bool snap = true;
};

class Input : public WorldSystem {
 public:
  explicit Input(World& world);

  // --- axes and buttons -------------------------------------------------------------------------
  /// Smoothed value; unknown names read 0.
  float getAxis(std::string_view name) const;
  float getAxisRaw(std::string_view name) const;
  bool getButton(std::string_view name) const;
  bool getButtonDown(std::string_view name) const;
  bool getButtonUp(std::string_view name) const;

  // --- keys and mouse ---------------------------------------------------------------------------
  bool getKey(KeyCode key) const;
  bool getKeyDown(KeyCode key) const;
  bool getKeyUp(KeyCode key) const;
  bool anyKey() const;
  bool anyKeyDown() const;
  /// 0 left, 1 right, 2 middle. The first touch also works the left button.
  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  /// Pixels from the bottom-left; follows the first touch while one is down.
  Vec2 mousePosition() const { return pointer_; }

  // --- touches and tilt ---------------------------------------------------------------------------
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Asserts i < touchCount().
  const Touch& getTouch(int i) const;
  const std::vector<Touch>& touches() const { return touches_; }
  /// Device acceleration in g.
  glm::vec3 acceleration() const { return acceleration_; }
  /// The back key went down this frame (Escape).
  bool backPressed() const { return getKeyDown(KeyCode::Escape); }

  // --- sources and bindings -----------------------------------------------------------------------
  /// The headless device, always the first source.
  ScriptedInput& scripted() { return *scripted_; }
  /// Adds a device (the frontend's keyboard, mouse, pad); it lives as long as the world.
  void addSource(std::unique_ptr<InputSource> source);
  void bindAxis(std::string name, AxisBinding binding);
  /// Keys that hold a named button.
  void bindButton(std::string name, std::vector<KeyCode> keys);

  void latchInput() override;

  static constexpr float kMouseAxisScale = 0.1f;

 private:
  bool buttonIn(const InputState& state, std::string_view name) const;
  bool buttonPressedAgain(std::string_view name) const;
  float keyTarget(const InputState& state, const AxisBinding& binding) const;

  World& world_;
  ScriptedInput* scripted_ = nullptr;
  std::vector<std::unique_ptr<InputSource>> sources_;
  std::map<std::string, AxisBinding, std::less<>> axisBindings_;
  std::map<std::string, std::vector<KeyCode>, std::less<>> buttonBindings_;

  InputState current_;
  InputState previous_;
  std::map<std::string, float, std::less<>> smoothed_;  // key-driven axes
  std::map<std::string, float, std::less<>> raw_;
  std::vector<Touch> touches_;
  Vec2 pointer_{0, 0};
  Vec2 previousPointer_{0, 0};
  glm::vec3 acceleration_{0, 0, -1};
  bool latchedOnce_ = false;
};

}  // namespace engine
