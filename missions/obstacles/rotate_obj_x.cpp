/*
 * Passes the x axis and its own settings to the shared `spinWhileRunning` step.
 */
#include "missions/obstacles/rotate_obj_x.hpp"

#include "engine/transform.hpp"
#include "missions/obstacles/rotate_obj.hpp"

namespace missions {

void Rotate_OBJ_X::onFrame() { spinWhileRunning(*this, {1, 0, 0}, Left, right, Value); }

}  // namespace missions
