#include "car_race/track/tree_view_look.hpp"

#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "engine/world.hpp"
#include "kits/racing/racing_tags.hpp"

namespace car_race {

void TreeViewLook::face(const engine::GameObject& what) {
  engine::Vec3 to = what.transform().position() - transform().position();
  to.y = 0;
  if (engine::magnitude(to) > 1e-3f)
    transform().setRotation(engine::lookRotation(engine::normalized(to), engine::kUp));
}

bool TreeViewLook::hidden() {
  if (!lookedForRenderer_) {
    lookedForRenderer_ = true;
    // The renderer the culling switches: the mesh renderer, else the skinned one. A card that
    // collides keeps turning: the physics reads its pose whether it is drawn or not.
    if (gameObject().getComponent<engine::Collider>()) return false;
    if (auto* mesh = gameObject().getComponent<engine::MeshRenderer>())
      renderer_ = engine::Ref<engine::Renderer>(mesh);
    else if (auto* skinned = gameObject().getComponent<engine::SkinnedMeshRenderer>())
      renderer_ = engine::Ref<engine::Renderer>(skinned);
  }
  return renderer_ && !renderer_->enabled() && transform().childCount() == 0;
}

void TreeViewLook::onFrame() {
  if (!target)
    if (engine::GameObject* p = world().findWithTag(kits::racing::tags::Player))
      target = engine::Ref<engine::GameObject>(p);
  if (target && !hidden()) face(*target);
}

}  // namespace car_race
