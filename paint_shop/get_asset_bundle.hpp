#pragma once
// Puts the paint screen's frame picture on the painter's frame image, on the first frame. The
// picture is a local PNG file in the app's data directory (`fileName`), read and decoded as a
// picture only: nothing is downloaded or run. Missing or not a picture: "Asset Bundle Is Null"
// is logged and the image is left as it was.

#include <optional>
#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/texture.hpp"

namespace engine {
class Image;
}

namespace paint_shop {

class GetAssetBundle : public engine::Component {
 public:
  static constexpr std::string_view kAssetName = "clipart677931";
  /// Inside the data directory; a plain file name (no folders, no "..").
  std::string fileName = "clipart677931.png";
  engine::Ref<engine::Image> frame;

  void onStart() override;

  /// The picture's size from PNG bytes, or nothing when they are not a PNG picture.
  static std::optional<engine::Texture> decodePng(std::string_view bytes, std::string name);
};

}  // namespace paint_shop
