/*
 * Loads a local picture for the frame image in three steps: onStart checks the file name, reads
 * the bytes and passes them to decodePng. That function reads the PNG header alone and returns a
 * texture made of a name and a size, with no pixel data. A failure at any step logs the same
 * message and leaves the image alone.
 */
#include "paint_shop/get_asset_bundle.hpp"

#include <cstdint>

#include "engine/files.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"

namespace paint_shop {

namespace {

constexpr std::string_view kNull = "Asset Bundle Is Null";
constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr std::uint32_t kMaxSide = 16384;

std::uint32_t bigEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  // The cast to unsigned char stops bytes from 0x80 up from being sign-extended over the higher
  // bits. Bytes 00 00 01 2C give 1 * 256 + 44 = 300.
  for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// A plain file name inside the data directory: no folders, no way out of it.
bool plainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

std::optional<engine::Texture> GetAssetBundle::decodePng(std::string_view bytes, std::string name) {
  // Signature, then the IHDR chunk: length 13, type, width, height, depth, colour type, ...
  if (bytes.size() < 33 || bytes.substr(0, 8) != kSignature) return std::nullopt;
  if (bigEndian(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  const std::uint32_t width = bigEndian(bytes, 16);
  const std::uint32_t height = bigEndian(bytes, 20);
  // The upper limit also ensures that both sides fit the int casts below.
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
  const auto depth = static_cast<unsigned char>(bytes[24]);
  const auto colourType = static_cast<unsigned char>(bytes[25]);
  const bool validDepth = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
  const bool validType =
      colourType == 0 || colourType == 2 || colourType == 3 || colourType == 4 || colourType == 6;
  if (!validDepth || !validType) return std::nullopt;
  return engine::Texture{std::move(name), static_cast<int>(width), static_cast<int>(height)};
}

void GetAssetBundle::onStart() {
  if (!plainName(fileName)) {
    engine::log(std::string(kNull));
    return;
  }
  const auto bytes = world().files().readText(fileName);
  const auto texture = bytes ? decodePng(*bytes, std::string(kAssetName)) : std::nullopt;
  if (!texture) {
    engine::log(std::string(kNull));
    return;
  }
  if (frame) frame->sprite = engine::Sprite::of(*texture, {0.5f, 0.5f}, 100);
}

}  // namespace paint_shop
