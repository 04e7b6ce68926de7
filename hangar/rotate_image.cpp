/*
 * Turns by a fixed angle per frame without delta time, so the spin speed follows the frame rate.
 */
#include "hangar/rotate_image.hpp"

#include "engine/transform.hpp"

namespace hangar {

void Rotate_Image::onFrame() {
  if (Left)
    transform().rotate(engine::Vec3{0, 0, 1}, kDegreesPerFrame);
  else if (Right)
    transform().rotate(engine::Vec3{0, 0, 1}, -kDegreesPerFrame);
}

}  // namespace hangar
