/*
 * Rewrites only the z angle, with the sign flipped: a stored 30 gives -30, and the model's tilt is
 * kept.
 */
#include "missions/level/steering_rotate.hpp"

#include "engine/pref_store.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "missions/missions_keys.hpp"

namespace missions {

void Steering_Rotate::onFrame() {
  engine::Vec3 angles = transform().localEulerAngles();
  angles.z = -world().prefs().getFloat(keys::STEER_ANGLE);
  transform().setLocalEulerAngles(angles);
}

}  // namespace missions
