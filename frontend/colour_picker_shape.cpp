/*
 * Lays a hue ring and a shade square out in a rect and converts both ways between window pixels
 * and colour: hit test, hue and shade under a point, and marker positions. Each later call takes
 * the shape pickerShape returned, so drawing and presses agree.
 */
#include "frontend/colour_picker_shape.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {

namespace {
constexpr float kRingWidth = 0.18f;  // of the outer radius
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
}  // namespace

PickerShape pickerShape(const PixelRect& rect) {
  PickerShape s;
  s.cx = (rect.x0 + rect.x1) * 0.5f;
  s.cy = (rect.y0 + rect.y1) * 0.5f;
  s.outer = std::max(0.0f, std::min(rect.width(), rect.height()) * 0.5f);
  // A 200 by 200 rect gives outer 100, inner 82 and a square reaching about 53 each way from the
  // centre.
  s.inner = s.outer * (1 - kRingWidth);
  // The square inside the ring, with a little room.
  const float half = s.inner * std::numbers::sqrt2_v<float> * 0.5f * 0.92f;
  s.square = {s.cx - half, s.cy - half, s.cx + half, s.cy + half};
  return s;
}

PickerPart pickerPartAt(const PickerShape& shape, float x, float y) {
  if (shape.square.contains(x, y)) return PickerPart::Square;
  const float d = std::hypot(x - shape.cx, y - shape.cy);
  return d >= shape.inner && d <= shape.outer ? PickerPart::Ring : PickerPart::None;
}

float pickerHueAt(const PickerShape& shape, float x, float y) {
  // Window y grows downwards, so atan2 turns clockwise here; straight up gives -90, returned as
  // 270.
  const float h = std::atan2(y - shape.cy, x - shape.cx) * kDegrees;
  return h < 0 ? h + 360 : h;
}

void pickerShadeAt(const PickerShape& shape, float x, float y, float& saturation, float& value) {
  const PixelRect& q = shape.square;
  // A square with no width or height reads as 0 instead of dividing by zero.
  saturation = q.width() > 0 ? std::clamp((x - q.x0) / q.width(), 0.0f, 1.0f) : 0.0f;
  value = q.height() > 0 ? std::clamp((q.y1 - y) / q.height(), 0.0f, 1.0f) : 0.0f;
}

void pickerHuePoint(const PickerShape& shape, float hueDegrees, float& x, float& y) {
  // The marker sits midway across the ring's band.
  const float r = (shape.outer + shape.inner) * 0.5f;
  x = shape.cx + r * std::cos(hueDegrees / kDegrees);
  y = shape.cy + r * std::sin(hueDegrees / kDegrees);
}

void pickerShadePoint(const PickerShape& shape, float saturation, float value, float& x, float& y) {
  x = shape.square.x0 + saturation * shape.square.width();
  y = shape.square.y1 - value * shape.square.height();
}

}  // namespace frontend
