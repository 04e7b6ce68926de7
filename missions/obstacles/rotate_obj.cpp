/*
 * Turns a component's object by a fixed step per call, about an axis the caller chooses.
 */
#include "missions/obstacles/rotate_obj.hpp"

#include "engine/world.hpp"

namespace missions {

void spinWhileRunning(engine::Component& spinner, const engine::Vec3& axis, bool left, bool right,
                      float value) {
  // The step does not depend on frame time, so a pause has to be caught here.
  if (spinner.world().time().timeScale() != 1) return;
  if (left)
    spinner.transform().rotate(axis, value);
  else if (right)
    spinner.transform().rotate(axis, -value);
}

void Rotate_OBJ::onFrame() { spinWhileRunning(*this, {0, 0, 1}, Left, right, Value); }

}  // namespace missions
