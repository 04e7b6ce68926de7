/*
 * Checks the geometry of a colour picker made of a hue ring around a saturation and value square.
 * A shape is worked out once from a rectangle, and the hit test, the marker positions and the
 * read-back all use it. The main rule is the round trip: a marker placed for a colour must read
 * back as that colour.
 */
#include "frontend/colour_picker_shape.hpp"

#include <gtest/gtest.h>

namespace {

using frontend::PickerPart;

TEST(ColourPickerShape, ARingAroundASquareEachPointReadsBackWhereItsMarkerSits) {
  // The rectangle is given by its edges: 300 wide and 200 high, so the centre is (250, 200) and
  // the radius is half the shorter side, 100.
  const frontend::PickerShape shape = frontend::pickerShape({100, 100, 400, 300});
  // The widest circle that fits, centred.
  EXPECT_FLOAT_EQ(shape.cx, 250);
  EXPECT_FLOAT_EQ(shape.cy, 200);
  EXPECT_FLOAT_EQ(shape.outer, 100);
  EXPECT_EQ(frontend::pickerPartAt(shape, 250, 200), PickerPart::Square);
  // This point is 95 from the centre, just inside the outer radius of 100.
  EXPECT_EQ(frontend::pickerPartAt(shape, 345, 200), PickerPart::Ring);
  EXPECT_EQ(frontend::pickerPartAt(shape, 120, 110), PickerPart::None);
  for (float hue : {0.0f, 90.0f, 200.0f, 330.0f}) {
    float x = 0, y = 0;
    frontend::pickerHuePoint(shape, hue, x, y);
    EXPECT_EQ(frontend::pickerPartAt(shape, x, y), PickerPart::Ring) << hue;
    EXPECT_NEAR(frontend::pickerHueAt(shape, x, y), hue, 0.01f);
  }
  // Saturation grows to the right, value to the top; past the edges it holds at them.
  struct Case {
    float s, v;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{0.25f, 0.75f}}) {
    float x = 0, y = 0, s = -1, v = -1;
    frontend::pickerShadePoint(shape, c.s, c.v, x, y);
    frontend::pickerShadeAt(shape, x, y, s, v);
    EXPECT_NEAR(s, c.s, 1e-4f);
    EXPECT_NEAR(v, c.v, 1e-4f);
  }
  float s = -1, v = -1;
  // Far to the left and far below, since y grows downwards, so both values are held at 0.
  frontend::pickerShadeAt(shape, 0, 1000, s, v);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(v, 0);
}

}  // namespace
