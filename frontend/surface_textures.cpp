/*
 * Builds one tiling RGBA detail texture from hashed noise, and sorts surface colours into kinds.
 * The lowest layer hashes a wrapped lattice point to a number; smooth noise blends four such
 * points, octaves stack that noise at rising frequencies, and the craters draw their places and
 * sizes from the same hash. surfaceDetail evaluates these per texel, and makeSurfaceTexture
 * uploads the result with mipmaps. The seeds are constants and nothing is kept between calls, so a
 * given size gives the same texels each time.
 */
#include "frontend/surface_textures.hpp"

#include <algorithm>
#include <cmath>

#include "frontend/gl.hpp"

namespace frontend {

namespace {

// A value in [0, 1] for a lattice point, wrapped at `period` so the noise tiles.
float latticeValue(int x, int y, int period, std::uint32_t seed) {
  // C++ remainders keep the sign of x, so the period is added before the second one: with period
  // 4, -1 becomes 3 and 4 becomes 0. That makes the last cell's right neighbour the first column,
  // which closes the tile.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  std::uint32_t n =
      static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^ seed;
  n = (n ^ (n >> 13)) * 0x5bd1e995u;
  n ^= n >> 15;
  return static_cast<float>(n & 0xffffu) / 65535.0f;
}

// Smooth value noise at (u, v) in [0, 1), `period` cells across the tile.
float valueNoise(float u, float v, int period, std::uint32_t seed) {
  const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Smoothstep weights have zero slope at both ends, so cell borders show no crease; fx = 0.25
  // gives about 0.156.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = latticeValue(x0, y0, period, seed), b = latticeValue(x0 + 1, y0, period, seed);
  const float c = latticeValue(x0, y0 + 1, period, seed), d = latticeValue(x0 + 1, y0 + 1, period, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float octaves(float u, float v, int period, int count, std::uint32_t seed) {
  float sum = 0, weight = 0, amplitude = 1;
  for (int o = 0; o < count; ++o) {
    // Doubling the period keeps a whole number of cells across the tile, so each octave still
    // wraps. Dividing by the summed weights (1.75 for three octaves) keeps the result in [0, 1];
    // count must be at least 1.
    sum += amplitude * valueNoise(u, v, period << o, seed + static_cast<std::uint32_t>(o) * 101u);
    weight += amplitude;
    amplitude *= 0.5f;
  }
  return sum / weight;
}

// Craters: darker bowls with a lighter rim, at fixed places, wrapped round the tile.
float craters(float u, float v) {
  constexpr int kCraters = 28;
  float shade = 0.6f;
  for (int i = 0; i < kCraters; ++i) {
    // The second lattice argument serves as a channel number: 1 and 2 place the crater's centre, 3
    // sizes it.
    const float cu = latticeValue(i, 1, 4096, 7u), cv = latticeValue(i, 2, 4096, 7u);
    const float radius = 0.02f + 0.07f * latticeValue(i, 3, 4096, 7u);
    float du = std::abs(u - cu), dv = std::abs(v - cv);
    // Takes the shorter way round the tile: u = 0.95 and cu = 0.05 are 0.1 apart, not 0.9.
    du = std::min(du, 1 - du);
    dv = std::min(dv, 1 - dv);
    const float d = std::sqrt(du * du + dv * dv) / radius;
    // Here d is in crater radii. The bowl rises from 0.3 at its centre to 0.555 at its edge, and
    // the rim peaks at 0.95 where d is 0.97. Bowls take the minimum and rims the maximum, so where
    // craters overlap the loop order decides the shade.
    if (d < 0.85f)
      shade = std::min(shade, 0.3f + 0.3f * d);
    else if (d < 1.1f)
      shade = std::max(shade, 0.95f - 1.2f * std::abs(d - 0.97f));
  }
  return shade;
}

std::uint8_t texelByte(float v) {
  // Clamping comes first because a value past 255 would wrap in the cast to a byte.
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<std::uint8_t> surfaceDetail(int size) {
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float v = static_cast<float>(y) / static_cast<float>(size);
      std::uint8_t* t =
          texels.data() +
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
      t[0] = texelByte(octaves(u, v, 32, 3, 11u));
      t[1] = texelByte(octaves(u, v, 4, 4, 23u));
      t[2] = texelByte(craters(u, v));
      t[3] = 255;
    }
  return texels;
}

SurfaceKind surfaceKindOf(float r, float g, float b) {
  const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
  // The grey test runs first, so a faint green such as (0.30, 0.35, 0.30) is Asphalt, while (0.2,
  // 0.5, 0.2) passes on to Grass. Plain is not returned from here.
  if (hi - lo < 0.12f) return SurfaceKind::Asphalt;
  if (g > r * 1.12f && g > b * 1.12f) return SurfaceKind::Grass;
  return SurfaceKind::Planet;
}

unsigned makeSurfaceTexture(int size) {
  const std::vector<std::uint8_t> texels = surfaceDetail(size);
  unsigned texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // The mipmaps are derived from level 0, so this has to follow the upload.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Leaves no 2D texture bound on the active unit, whatever was bound before; the caller owns the
  // returned name.
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace frontend
