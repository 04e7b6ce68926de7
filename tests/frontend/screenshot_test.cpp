/*
 * Writes small images with writePng and checks the result, either by decoding the file again or by
 * the message returned, which is empty on success.
 */
#include "frontend/screenshot.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>

#include "tests/engine/temp_dir.hpp"

namespace {

TEST(Screenshot, APngHoldsThePixelsRowsFromTheTop) {
  testing_support::TempDir dir;
  // Four bytes a pixel: red and green on the top row, blue and white below.
  frontend::Pixels p{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
  // The shots folder does not exist yet, so writePng has to create it.
  const auto file = dir / "shots/a.png";
  ASSERT_EQ(frontend::writePng(file, p), "");
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<unsigned char>(data, data + 16), p.rgba);
  stbi_image_free(data);
}

TEST(Screenshot, NothingToWriteOrNowhereToWriteIsSaid) {
  testing_support::TempDir dir;
  EXPECT_NE(frontend::writePng(dir / "x.png", {}), "");
  frontend::Pixels p{1, 1, {0, 0, 0, 255}};
  // /dev/null is not a directory, so no file can be made beneath it.
  EXPECT_NE(frontend::writePng("/dev/null/x.png", p), "");
}

}  // namespace
