// The ground's detail texture: it tiles without a seam, each channel carries detail (not a flat
// value), and a surface's colour picks the right kind of ground.
#include "frontend/surface_textures.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

constexpr int kSize = 64;

int texel(const std::vector<std::uint8_t>& t, int x, int y, int channel) {
  return t[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4 +
           static_cast<std::size_t>(channel)];
}

TEST(SurfaceTexturesTest, TheDetailTilesWithoutASeamAndEveryChannelVaries) {
  const std::vector<std::uint8_t> t = frontend::surfaceDetail(kSize);
  ASSERT_EQ(t.size(), static_cast<std::size_t>(kSize * kSize * 4));
  for (int channel = 0; channel < 3; ++channel) {
    int lo = 255, hi = 0, inside = 0, across = 0;
    for (int i = 0; i < kSize; ++i) {
      for (int k = 0; k < kSize; ++k) {
        lo = std::min(lo, texel(t, i, k, channel));
        hi = std::max(hi, texel(t, i, k, channel));
      }
      // Steps across the wrap (last column to the first, last row to the first) are no bigger
      // than steps inside the tile.
      across = std::max({across, std::abs(texel(t, kSize - 1, i, channel) - texel(t, 0, i, channel)),
                         std::abs(texel(t, i, kSize - 1, channel) - texel(t, i, 0, channel))});
      for (int k = 0; k + 1 < kSize; ++k)
        inside = std::max({inside, std::abs(texel(t, k + 1, i, channel) - texel(t, k, i, channel)),
                           std::abs(texel(t, i, k + 1, channel) - texel(t, i, k, channel))});
    }
    EXPECT_GT(hi - lo, 60) << "channel " << channel << " is nearly flat";
    EXPECT_LE(across, inside + 2) << "channel " << channel << " shows a seam";
  }
  EXPECT_EQ(texel(t, 5, 7, 3), 255);
  EXPECT_EQ(frontend::surfaceDetail(kSize), t);  // the same every start
}

TEST(SurfaceTexturesTest, ASurfacesColourPicksItsGround) {
  using frontend::SurfaceKind;
  const std::map<SurfaceKind, std::vector<std::array<float, 3>>> cases = {
      {SurfaceKind::Asphalt, {{0.3f, 0.3f, 0.32f}, {0.2f, 0.2f, 0.25f}, {0.5f, 0.5f, 0.5f}}},
      {SurfaceKind::Grass, {{0.35f, 0.55f, 0.3f}, {0.2f, 0.6f, 0.2f}}},
      {SurfaceKind::Planet, {{0.6f, 0.4f, 0.25f}, {0.8f, 0.5f, 0.2f}, {0.4f, 0.3f, 0.6f}}},
  };
  for (const auto& [kind, colours] : cases)
    for (const auto& c : colours)
      EXPECT_EQ(frontend::surfaceKindOf(c[0], c[1], c[2]), kind) << c[0] << " " << c[1] << " " << c[2];
}

}  // namespace
