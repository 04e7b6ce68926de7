/*
 * Holds a value inside a range. The value setters funnel into one private set, which drops NaN,
 * clamps, rounds and compares before it stores and notifies.
 */
#include "engine/ui/slider.hpp"

#include <cmath>

#include "engine/math.hpp"

namespace engine {

float Slider::clampToRange(float v) const {
  v = clamp(v, min_, max_);
  if (whole_) v = std::nearbyint(v);  // halves go to the even neighbour
  return v;
}

void Slider::set(float v, bool notify) {
  if (std::isnan(v)) return;
  v = clampToRange(v);
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
  if (std::isnan(v)) return;
  // The bound is stored first, so that the re-clamp below works with the new range.
  min_ = v;
  set(value_, true);
}

void Slider::setMaxValue(float v) {
  if (std::isnan(v)) return;
  max_ = v;
  set(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
  whole_ = whole;
  set(value_, true);
}

float Slider::normalizedValue() const {
  // Avoids a division by zero when both bounds meet.
  if (std::abs(max_ - min_) < 1e-12f) return 0;
  return (value_ - min_) / (max_ - min_);
}

// In a range of 10 to 20, 0.25 gives 12.5, which whole numbers turn into 12.
void Slider::setNormalizedValue(float t) { setValue(lerpUnclamped(min_, max_, clamp01(t))); }

bool Slider::userSet(float v) {
  if (!acceptsInput()) return false;
  setValue(v);
  return true;
}

}  // namespace engine
