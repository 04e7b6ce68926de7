/*
 * Reads the framebuffer into top-down RGBA pixels and writes such pixels to a PNG file, reporting
 * failure as text.
 */
#include "frontend/screenshot.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <system_error>

#include "frontend/gl.hpp"

namespace frontend {

Pixels readFramebuffer(int width, int height) {
  Pixels p{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  std::vector<std::uint8_t> bottomUp(p.rgba.size());
  // Packs rows without padding, as the copy below expects. The setting stays in force afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // GL returns the bottom row first, so rows are reversed: at height 3, output row 0 comes from
  // row 2.
  for (int y = 0; y < height; ++y)
    std::copy_n(bottomUp.data() + row * static_cast<std::size_t>(height - 1 - y), row,
                p.rgba.data() + row * static_cast<std::size_t>(y));
  // The window is opaque, whatever alpha the drawing left behind.
  for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

std::string writePng(const std::filesystem::path& file, const Pixels& pixels) {
  // The PNG writer gets a bare pointer, so a buffer of the wrong size must be stopped here.
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4)
    return "no pixels to write";
  std::error_code ec;
  // A folder that already exists is not an error.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return "cannot create " + file.parent_path().string() + ": " + ec.message();
  if (!stbi_write_png(file.string().c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                      pixels.width * 4))
    return "cannot write " + file.string();
  return {};
}

}  // namespace frontend
