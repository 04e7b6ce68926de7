/*
 * Adds its own trigger volume on creation, then answers the player's entry by asking the car's
 * paint component to play a sound.
 */
#include "car_race/track/bumper.hpp"

#include "car_race/car_setup/change_car_texture.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "kits/racing/racing_tags.hpp"

namespace car_race {

namespace {
constexpr int kBumpSound = 0;
}

void Bumper::onCreate() {
  auto& box = gameObject().addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {kCenter[0], kCenter[1], kCenter[2]},
                             .size = {kSize[0], kSize[1], kSize[2]},
                             .isTrigger = true});
  // Without a mesh collider the box keeps the material it was created with.
  if (const auto* mesh = gameObject().getComponent<engine::MeshCollider>()) box.setMaterial(mesh->material());
}

void Bumper::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& root = other.transform().root().gameObject();
  // Opponents and loose objects also enter the trigger, but only a root tagged as the player makes
  // a sound.
  if (!root.compareTag(kits::racing::tags::Player)) return;
  if (auto* paint = root.getComponent<ChangeCarTexture>()) paint->playOtherSongs(kBumpSound);
}

}  // namespace car_race
