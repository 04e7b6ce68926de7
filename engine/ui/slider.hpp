#pragma once
// A value slider. The value stays within [minValue, maxValue] (rounded with wholeNumbers);
// listeners get the new value once per change.

#include "engine/object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class Slider : public Selectable {
 public:
  UiEvent<float> onValueChanged;
  /// The filled part and the knob, laid out by the frontend.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  /// Changing the range re-clamps the value (listeners run if it moves).
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void setWholeNumbers(bool whole);

  float value() const { return value_; }
  /// Clamped (and rounded); listeners run when the stored value changes. NaN is ignored.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  /// 0..1 across the range (0 for an empty range).
  float normalizedValue() const;
  void setNormalizedValue(float t);

  /// A player's drag to `v`; false when the slider does not accept input.
  bool userSet(float v);

 private:
  float clampToRange(float v) const;
  void set(float v, bool notify);

  float min_ = 0;
  float max_ = 1;
  bool whole_ = false;
  float value_ = 0;
};

}  // namespace engine
