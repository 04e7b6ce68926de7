/*
 * Turns what the input sources report into the per-frame answers the games ask for. latchInput()
 * polls the sources into one fresh InputState, works out touch phases, pointer and axis values,
 * then moves the old state to previous_ and stores the new one as current_. The button, key and
 * mouse queries compare these two pictures, helped by the lists of new presses, so their answers
 * hold still until the next latch. Named axes and buttons go through binding tables that the
 * constructor fills with defaults.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/assert.hpp"
#include "engine/math.hpp"

namespace engine {

Input& World::input() {
  if (!input_) input_ = &system<Input>();
  return *input_;
}

Input::Input(World& world) : world_(world) {
  auto scripted = std::make_unique<ScriptedInput>();
  scripted_ = scripted.get();
  sources_.push_back(std::move(scripted));

  bindAxis("Horizontal", {{KeyCode::RightArrow, KeyCode::D}, {KeyCode::LeftArrow, KeyCode::A}});
  bindAxis("Vertical", {{KeyCode::UpArrow, KeyCode::W}, {KeyCode::DownArrow, KeyCode::S}});
  bindButton("Fire1", {KeyCode::LeftControl, KeyCode::Mouse0});
  bindButton("Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1});
  bindButton("Jump", {KeyCode::Space});
  bindButton("Brake", {KeyCode::Space});
  bindButton("Cancel", {KeyCode::Escape});
  bindButton("Submit", {KeyCode::Return});
}

void Input::addSource(std::unique_ptr<InputSource> source) {
  TRIDRIVE_ASSERT(source, "an input source is needed");
  sources_.push_back(std::move(source));
}

// Binding a name again replaces its whole binding, sensitivity and snap included; the keys are not
// merged.
void Input::bindAxis(std::string name, AxisBinding binding) {
  axisBindings_[std::move(name)] = std::move(binding);
}

void Input::bindButton(std::string name, std::vector<KeyCode> keys) {
  buttonBindings_[std::move(name)] = std::move(keys);
}

namespace {
// Mouse codes are looked up in mouseButtons by index, the rest in keys. A touch inserts button 0
// during the latch, so it also holds Mouse0, and with it Fire1 under the default binding.
bool held(const InputState& state, KeyCode key) {
  switch (key) {
    case KeyCode::Mouse0:
      return state.mouseButtons.contains(0);
    case KeyCode::Mouse1:
      return state.mouseButtons.contains(1);
    case KeyCode::Mouse2:
      return state.mouseButtons.contains(2);
    default:
      return state.keys.contains(key);
  }
}
}  // namespace

// A press since the last latch that the held pictures alone would not show.
bool pressedAnew(const InputState& state, KeyCode key) {
  switch (key) {
    case KeyCode::Mouse0:
      return state.pressedMouseButtons.contains(0);
    case KeyCode::Mouse1:
      return state.pressedMouseButtons.contains(1);
    case KeyCode::Mouse2:
      return state.pressedMouseButtons.contains(2);
    default:
      return state.pressedKeys.contains(key);
  }
}

// A button's own key (or the scripted button itself) held at the last latch and pressed again
// since; another key of the button going down while one is held is no new press.
bool Input::buttonPressedAgain(std::string_view name) const {
  if (current_.pressedButtons.contains(name) && previous_.buttons.contains(name)) return true;
  auto it = buttonBindings_.find(name);
  if (it == buttonBindings_.end()) return false;
  // With Fire1 on LeftControl and Mouse0, clicking while LeftControl is held is no new press,
  // since Mouse0 was not held in previous_. Letting go of LeftControl and pressing it again
  // between two latches is one.
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](KeyCode k) { return pressedAnew(current_, k) && held(previous_, k); });
}

bool Input::buttonIn(const InputState& state, std::string_view name) const {
  if (state.buttons.contains(name)) return true;
  auto it = buttonBindings_.find(name);
  if (it == buttonBindings_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](KeyCode k) { return held(state, k); });
}

// Opposite keys cancel out: D alone gives 1, A alone -1, both or neither 0.
float Input::keyTarget(const InputState& state, const AxisBinding& b) const {
  const bool pos =
      std::any_of(b.positive.begin(), b.positive.end(), [&](KeyCode k) { return held(state, k); });
  const bool neg =
      std::any_of(b.negative.begin(), b.negative.end(), [&](KeyCode k) { return held(state, k); });
  return (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
}

void Input::latchInput() {
  InputState next;
  // The sources write into one state in the order they were added, so a later one can overwrite
  // the pointer or an axis set by an earlier one.
  for (auto& source : sources_) source->poll(next);
  const float dt = world_.time().unscaledDeltaTime();

  // Touches: phases from the change since the last latch.
  std::vector<Touch> touches;
  for (const TouchPoint& p : next.touches) {
    Touch t;
    t.fingerId = p.fingerId;
    t.position = p.position;
    t.deltaTime = dt;
    // Finished touches are skipped, so a finger id reused right after its Ended frame starts a new
    // touch with Began instead of going on as Moved.
    auto before = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& o) {
      return o.fingerId == p.fingerId && o.phase != TouchPhase::Ended && o.phase != TouchPhase::Canceled;
    });
    if (before == touches_.end()) {
      t.phase = p.canceled ? TouchPhase::Canceled : TouchPhase::Began;
    } else {
      t.deltaPosition = p.position - before->position;
      t.phase = p.canceled                      ? TouchPhase::Canceled
                : t.deltaPosition != Vec2(0, 0) ? TouchPhase::Moved
                                                : TouchPhase::Stationary;
    }
    touches.push_back(t);
  }
  // A finger missing from the new picture gets one last Ended entry at its old position. Touches
  // already Ended or Canceled are dropped here, so they are reported for one latch only.
  for (const Touch& old : touches_) {
    if (old.phase == TouchPhase::Ended || old.phase == TouchPhase::Canceled) continue;
    const bool still = std::any_of(touches.begin(), touches.end(),
                                   [&](const Touch& t) { return t.fingerId == old.fingerId; });
    if (!still) {
      Touch ended = old;
      ended.phase = TouchPhase::Ended;
      ended.deltaPosition = {0, 0};
      ended.deltaTime = dt;
      touches.push_back(ended);
    }
  }
  touches_ = std::move(touches);

  // The first touch also drives the pointer and the left mouse button.
  const Vec2 pointer = touches_.empty() ? next.pointer : touches_.front().position;
  // The first latch has no earlier pointer to compare with; using the current one makes the
  // movement 0 instead of a jump.
  previousPointer_ = latchedOnce_ ? pointer_ : pointer;
  pointer_ = pointer;
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) next.mouseButtons.insert(0);
  acceleration_ = next.acceleration;

  // Axes: values a source set win; bound axes follow their keys.
  raw_.clear();
  for (const auto& [name, value] : next.axes) raw_[name] = value;
  for (const auto& [name, binding] : axisBindings_) {
    auto set = next.axes.find(name);
    float& smooth = smoothed_[name];
    if (set != next.axes.end()) {
      // Keeping the source's value here lets the axis move on from it toward its keys' target once
      // the source stops setting it.
      smooth = set->second;
      continue;
    }
    const float target = keyTarget(next, binding);
    raw_[name] = target;
    // With snap, a value of -0.8 and a target of 1 restart from 0. At sensitivity 3 and a dt of
    // 0.02 this latch then gives 0.06, and 1 is reached after about a third of a second.
    if (binding.snap && target != 0 && smooth != 0 && (target > 0) != (smooth > 0)) smooth = 0;
    smooth = moveTowards(smooth, target, binding.sensitivity * dt);
  }
  const Vec2 delta = (pointer_ - previousPointer_) * kMouseAxisScale;
  if (!next.axes.contains("Mouse X")) raw_["Mouse X"] = delta.x;
  if (!next.axes.contains("Mouse Y")) raw_["Mouse Y"] = delta.y;

  // At the first latch previous_ is empty, so whatever is already held reads as down.
  previous_ = std::move(current_);
  if (!latchedOnce_) previous_ = InputState{};
  current_ = std::move(next);
  latchedOnce_ = true;
}

float Input::getAxis(std::string_view name) const {
  // Only bound axes have a smoothed value; others, such as "Mouse X" by default, read the raw one.
  if (auto it = smoothed_.find(name); it != smoothed_.end() && axisBindings_.contains(name))
    return it->second;
  return getAxisRaw(name);
}

float Input::getAxisRaw(std::string_view name) const {
  auto it = raw_.find(name);
  return it == raw_.end() ? 0.0f : it->second;
}

bool Input::getButton(std::string_view name) const { return buttonIn(current_, name); }
bool Input::getButtonDown(std::string_view name) const {
  return buttonIn(current_, name) && (!buttonIn(previous_, name) || buttonPressedAgain(name));
}
bool Input::getButtonUp(std::string_view name) const {
  return !buttonIn(current_, name) && buttonIn(previous_, name);
}

bool Input::getKey(KeyCode key) const { return held(current_, key); }
bool Input::getKeyDown(KeyCode key) const {
  return held(current_, key) && (!held(previous_, key) || pressedAnew(current_, key));
}
// A key released and pressed again between two latches is held in both pictures, so it gives a
// down without an up.
bool Input::getKeyUp(KeyCode key) const { return !held(current_, key) && held(previous_, key); }

// A named button or axis set directly by a source does not count here, but a touch does, through
// mouse button 0.
bool Input::anyKey() const { return !current_.keys.empty() || !current_.mouseButtons.empty(); }

bool Input::anyKeyDown() const {
  for (KeyCode k : current_.keys)
    if (!previous_.keys.contains(k) || current_.pressedKeys.contains(k)) return true;
  for (int b : current_.mouseButtons)
    if (!previous_.mouseButtons.contains(b) || current_.pressedMouseButtons.contains(b)) return true;
  return false;
}

bool Input::getMouseButton(int button) const { return current_.mouseButtons.contains(button); }
bool Input::getMouseButtonDown(int button) const {
  return current_.mouseButtons.contains(button) &&
         (!previous_.mouseButtons.contains(button) || current_.pressedMouseButtons.contains(button));
}
bool Input::getMouseButtonUp(int button) const {
  return !current_.mouseButtons.contains(button) && previous_.mouseButtons.contains(button);
}

// Touches that ended this frame are still in the list. The reference holds until the next latch
// replaces it.
const Touch& Input::getTouch(int i) const {
  TRIDRIVE_ASSERT(i >= 0 && i < touchCount(), "touch index out of range");
  return touches_[static_cast<std::size_t>(i)];
}

}  // namespace engine
