/*
 * Registers the named object factories for race missiles and effects, which components such as
 * those of the player ships refer to by name. Each factory builds a new object in the world it is
 * given. The missiles are assembled part by part, while the effects share one particle helper and
 * differ in colour, looping and the component added on top.
 */
#include "scenes/space/race_templates.hpp"

#include "core/tags.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/world.hpp"
#include "hover_race/combat/ai_missile.hpp"
#include "hover_race/combat/missile_manage.hpp"
#include "hover_race/effects/destroy_particle.hpp"
#include "hover_race/effects/particle_destruction.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/common/scene_kit.hpp"

namespace scenes::space {

namespace {

// A one-shot burst emits for 1 s and its particles live for 1 s, so it has faded after about 2 s.
// A looping one repeats a 5 s cycle until it is stopped or removed.
engine::GameObject& burst(engine::World& world, const char* name, const engine::Color& color, bool loop) {
  engine::GameObject& object = world.createObject(name);
  auto& particles = object.addComponent<engine::ParticleSystem>();
  particles.startColor = color;
  particles.loop = loop;
  particles.duration = loop ? 5.0f : 1.0f;
  particles.startLifetime = 1;
  return object;
}

}  // namespace

// The factories capture nothing and use only the world passed to them, so they remain valid after
// this function returns.
void registerRaceTemplates(engine::World& world) {
  world.addTemplate(kPlayerMissileTemplate, [](engine::World& w) -> engine::GameObject& {
    engine::GameObject& missile =
        meshProp(w, kPlayerMissileTemplate, nullptr, engine::Mesh::box({0.3f, 0.3f, 1.2f}, "Missile"),
                 engine::Color::yellow);
    missile.getComponent<engine::MeshFilter>()->model = models::kMissile;
    missile.setTag(core::tags::PlayerMissile);
    auto& body =
        missile.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 1, .useGravity = false});
    // A solid collider, not a trigger like the enemy warhead's, so this missile makes physical
    // contact with what it hits.
    missile.addComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.3f});
    auto& drive = missile.addComponent<hover_race::MissileManage>();
    drive.speed = 12;  // per frame: well past the ship's own speed within a few frames
    drive.rb = engine::Ref(&body);
    return missile;
  });

  world.addTemplate(kEnemyMissileTemplate, [](engine::World& w) -> engine::GameObject& {
    // The tag is on the root but the body and trigger are on the child. Physics therefore moves
    // the warhead away from the root, and code that is handed the warhead has to look at its
    // parent for the tag.
    engine::GameObject& root = w.createObject(kEnemyMissileTemplate);
    root.setTag(core::tags::EnemyMissile);
    engine::GameObject& warhead = meshProp(
        w, "Warhead", &root, engine::Mesh::box({0.4f, 0.4f, 1.4f}, "Enemy Missile"), engine::Color::red);
    warhead.getComponent<engine::MeshFilter>()->model = models::kMissile;
    auto& body =
        warhead.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 0.2f, .useGravity = false});
    // The trigger radius of 0.6 is three times the warhead's half width of 0.2, so it also catches
    // near misses to the side.
    auto& fuse = warhead.addComponent<engine::SphereCollider>(
        engine::SphereColliderDef{.radius = 0.6f, .isTrigger = true});
    fuse.setMeetsStaticGeometry(true);  // it bursts on the track and its walls too
    warhead.addComponent<hover_race::AiMissile>().rb = engine::Ref(&body);
    return root;
  });

  world.addTemplate(kExplosionTemplate, [](engine::World& w) -> engine::GameObject& {
    return burst(w, kExplosionTemplate, engine::Color{1, 0.5f, 0.1f, 1}, false);
  });
  world.addTemplate(kAlienRemainsTemplate, [](engine::World& w) -> engine::GameObject& {
    engine::GameObject& remains = burst(w, kAlienRemainsTemplate, engine::Color::green, false);
    remains.addComponent<hover_race::DestroyParticle>();
    return remains;
  });
  // The only looping effect here, so it does not end by itself.
  world.addTemplate(kSmokeTemplate, [](engine::World& w) -> engine::GameObject& {
    return burst(w, kSmokeTemplate, engine::Color::gray, true);
  });
  world.addTemplate(kShipExplosionTemplate, [](engine::World& w) -> engine::GameObject& {
    engine::GameObject& blast = burst(w, kShipExplosionTemplate, engine::Color{1, 0.4f, 0.1f, 1}, false);
    blast.addComponent<hover_race::ParticleDestruction>();
    return blast;
  });
}

}  // namespace scenes::space
