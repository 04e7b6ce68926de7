#pragma once
// A blinking image or label: its alpha ping-pongs between 0 and 1 over two seconds of level
// time; a raw image stays white, a text blinks red.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace missions {

class Image_Open_Close : public engine::Component {
 public:
  engine::Ref<engine::RawImage> RAW_IMG;
  engine::Ref<engine::Text> TXT;

  /// The alpha at a time in seconds: 0 at 0, 1 at 1, 0 at 2, and so on.
  static float alphaAt(float seconds);

  void onFrame() override;
};

}  // namespace missions
