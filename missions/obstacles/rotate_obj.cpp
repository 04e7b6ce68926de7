#include "missions/obstacles/rotate_obj.hpp"

#include "engine/world.hpp"

namespace missions {

namespace {
void spin(engine::Component& c, const engine::Vec3& axis, bool left, bool right, float value) {
  if (c.world().time().timeScale() != 1) return;
  if (left)
    c.transform().rotate(axis, value);
  else if (right)
    c.transform().rotate(axis, -value);
}
}  // namespace

void Rotate_OBJ::onFrame() { spin(*this, {0, 0, 1}, Left, right, Value); }
void Rotate_OBJ_X::onFrame() { spin(*this, {1, 0, 0}, Left, right, Value); }
void Rotation_Obj::onFrame() { transform().rotate(engine::Vec3(0, 1, 0), value); }

}  // namespace missions
