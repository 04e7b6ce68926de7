/*
 * Turns by a fixed step each frame, whatever the time scale.
 */
#include "missions/obstacles/rotation_obj.hpp"

#include "engine/transform.hpp"

namespace missions {

void Rotation_Obj::onFrame() { transform().rotate(engine::Vec3(0, 1, 0), value); }

}  // namespace missions
