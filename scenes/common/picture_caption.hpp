#pragma once
// Says in words what a title picture shows: the games pick a title by its picture (the crash or
// out-of-time title, the ship's or the planet's name) and the pictures have no pixels of their
// own here, so a text beside the picture reads the picture's name and shows the words for it.

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace scenes {

class PictureCaption : public engine::Component {
 public:
  struct Title {
    std::string picture;
    std::string words;
  };
  /// The picture: a sprite's image or a texture's raw image (the first set is read).
  engine::Ref<engine::Image> image;
  engine::Ref<engine::RawImage> rawImage;
  engine::Ref<engine::Text> text;
  /// The words for each picture; a picture not listed leaves the text as it is.
  std::vector<Title> titles;

  void onEnable() override;
  void onFrame() override;
};

}  // namespace scenes
