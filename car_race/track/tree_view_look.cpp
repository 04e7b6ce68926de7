#include "car_race/track/tree_view_look.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "kits/racing/racing_tags.hpp"

namespace car_race {

void TreeViewLook::face(const engine::GameObject& what) {
  engine::Vec3 to = what.transform().position() - transform().position();
  to.y = 0;
  if (engine::magnitude(to) > 1e-3f)
    transform().setRotation(engine::lookRotation(engine::normalized(to), engine::kUp));
}

void TreeViewLook::onFrame() {
  if (!target)
    if (engine::GameObject* p = world().findWithTag(kits::racing::tags::Player))
      target = engine::Ref<engine::GameObject>(p);
  if (target) face(*target);
}

}  // namespace car_race
