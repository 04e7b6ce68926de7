/*
 * Fades a raw image, or a text when no image is set, by writing a whole new colour each frame.
 */
#include "missions/obstacles/image_open_close.hpp"

#include <cmath>

#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"

namespace missions {

float Image_Open_Close::alphaAt(float seconds) {
  const float t = std::fmod(std::max(seconds, 0.0f), 2.0f);
  // The second half mirrors the first: at 1.5 s the alpha is 2 - 1.5 = 0.5, on its way down.
  return t <= 1 ? t : 2 - t;
}

void Image_Open_Close::onFrame() {
  const float a = alphaAt(world().time().timeSinceSceneLoad());
  // Channels above 1 act as full intensity.
  if (RAW_IMG)
    RAW_IMG->color = engine::Color{1, 1, 1, a};
  else if (TXT)
    TXT->color = engine::Color{1, 0, 0, a};
}

}  // namespace missions
