#include "car_race/car_setup/change_car_texture.hpp"

#include <gtest/gtest.h>

#include "car_race/track/object_pooler_simple.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/world.hpp"

namespace {

// A car body resting on the ground touches it every step: each contact takes a hit effect from the
// pool for a second, so the pool's size caps the live effects and the sparks show regardless.
TEST(ChangeCarTexture, ContactsTakePooledHitEffectsAndGiveThemBack) {
  engine::World world;
  world.addTemplate("Hit", [](engine::World& w) -> engine::GameObject& { return w.createObject("Hit"); });
  auto& pool = world.createObject("pool").addComponent<car_race::ObjectPoolerSimple>();
  pool.pooledObject = {"Hit"};
  pool.pooledAmount = 3;
  engine::GameObject& ground = world.createObject("ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {50, 1, 50}});
  engine::GameObject& car = world.createObject("car");
  car.transform().setPosition({0, 0.6f, 0});
  car.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 1000});
  car.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {2, 1, 4}});
  auto& paint = car.addComponent<car_race::ChangeCarTexture>();
  engine::GameObject& sparks = world.createObject("sparks", &car);
  paint.sparcleParticle = engine::Ref(&sparks.addComponent<engine::ParticleSystem>());
  sparks.setActive(false);

  auto active = [&] {
    int n = 0;
    for (const auto& copy : pool.pooledObjectsList) n += copy->activeSelf() ? 1 : 0;
    return n;
  };
  world.runSeconds(0.5f);
  EXPECT_EQ(active(), 3);
  EXPECT_EQ(pool.pooledObjectsList.size(), 3u);
  EXPECT_TRUE(sparks.activeSelf());
  // Lifted clear of the ground, the sparks stop and the effects go back after their second.
  car.getComponent<engine::Rigidbody>()->setIsKinematic(true);
  car.transform().setPosition({0, 5, 0});
  world.runSeconds(1.5f);
  EXPECT_EQ(active(), 0);
  EXPECT_FALSE(sparks.activeSelf());
}

}  // namespace
