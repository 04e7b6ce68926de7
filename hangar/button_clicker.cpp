/*
 * Sets the local scale to fixed values on press and release, so repeated clicks do not accumulate.
 */
#include "hangar/button_clicker.hpp"

#include "engine/transform.hpp"

namespace hangar {

void buttonClicker::onPointerDown() {
  transform().setLocalScale({kPressedScale, kPressedScale, kPressedScale});
}
void buttonClicker::onPointerUp() {
  transform().setLocalScale({kReleasedScale, kReleasedScale, kReleasedScale});
}

}  // namespace hangar
