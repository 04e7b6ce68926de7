#pragma once
// Screenshots: the window's pixels written as a PNG.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

/// RGBA pixels, rows from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

/// The current framebuffer's pixels (needs a current OpenGL context).
Pixels readFramebuffer(int width, int height);

/// Writes a PNG, making its folder; returns an empty string, or why it could not.
std::string writePng(const std::filesystem::path& file, const Pixels& pixels);

}  // namespace frontend
