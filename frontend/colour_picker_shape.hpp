#pragma once
// Where a colour picker's parts sit in its rect, as the window draws and works it: a hue ring
// around a shade square (saturation left to right, value bottom to top). Hue 0 (red) is at the
// ring's right, growing clockwise on screen.

#include "frontend/ui_layout.hpp"

namespace frontend {

struct PickerShape {
  float cx = 0;
  float cy = 0;
  float outer = 0;  // the ring's radii
  float inner = 0;
  PixelRect square;
};

enum class PickerPart { None, Ring, Square };

PickerShape pickerShape(const PixelRect& rect);
/// The part a press at window pixel (x, y) takes hold of.
PickerPart pickerPartAt(const PickerShape& shape, float x, float y);
/// The hue (degrees) at a point, by its angle around the centre (any distance).
float pickerHueAt(const PickerShape& shape, float x, float y);
/// Saturation and value at a point of the square (clamped to its edges).
void pickerShadeAt(const PickerShape& shape, float x, float y, float& saturation, float& value);
/// Where the markers of a hue and of a shade sit.
void pickerHuePoint(const PickerShape& shape, float hueDegrees, float& x, float& y);
void pickerShadePoint(const PickerShape& shape, float saturation, float value, float& x, float& y);

}  // namespace frontend
