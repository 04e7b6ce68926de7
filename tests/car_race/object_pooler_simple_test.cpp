/*
 * Checks how a pool lends inactive copies of a template and when it makes more. Pool builds a
 * world holding one pool; the tests mark copies as taken by activating them and watch what
 * GetPooledObject returns.
 */
#include "car_race/track/object_pooler_simple.hpp"

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace {

using car_race::ObjectPoolerSimple;

struct Pool {
  engine::World world;
  ObjectPoolerSimple* pool = nullptr;
  Pool(int amount, bool grow, int max) {
    world.addTemplate("Spark",
                      [](engine::World& w) -> engine::GameObject& { return w.createObject("Spark"); });
    pool = &world.createObject("pool").addComponent<ObjectPoolerSimple>();
    pool->pooledObject = {"Spark"};
    pool->pooledAmount = amount;
    pool->isPoolGrow = grow;
    pool->maxGrowAmount = max;
    // The pool makes its copies during this frame, so the fields above must be set first.
    world.runFrame();
  }
};

TEST(ObjectPoolerSimple, LendsTheFirstFreeCopyInOrder) {
  Pool p(3, false, 0);
  ASSERT_EQ(p.pool->pooledObjectsList.size(), 3u);
  for (const auto& copy : p.pool->pooledObjectsList) EXPECT_FALSE(copy->activeSelf());
  engine::GameObject* first = p.pool->GetPooledObject();
  EXPECT_EQ(first, p.pool->pooledObjectsList[0].get());
  first->setActive(true);
  engine::GameObject* second = p.pool->GetPooledObject();
  EXPECT_EQ(second, p.pool->pooledObjectsList[1].get());
  p.pool->DestroyPooledObject(*first);
  // Both first and second are inactive here, since second was never activated; the lower index
  // wins.
  EXPECT_EQ(p.pool->GetPooledObject(), first);
  EXPECT_EQ(p.world.instance<ObjectPoolerSimple>(), p.pool);
}

TEST(ObjectPoolerSimple, GrowsOnlyWhenAllowedAndUpToItsMaximum) {
  Pool fixed(2, false, 10);
  for (const auto& copy : fixed.pool->pooledObjectsList) copy->setActive(true);
  EXPECT_EQ(fixed.pool->GetPooledObject(), nullptr);
  EXPECT_EQ(fixed.pool->pooledObjectsList.size(), 2u);

  Pool growing(2, true, 3);
  for (const auto& copy : growing.pool->pooledObjectsList) copy->setActive(true);
  // The maximum caps the whole list, not the copies added: with 2 made and a maximum of 3, one
  // more fits and the next request gets null.
  engine::GameObject* extra = growing.pool->GetPooledObject();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(growing.pool->pooledObjectsList.size(), 3u);
  extra->setActive(true);
  EXPECT_EQ(growing.pool->GetPooledObject(), nullptr);
  EXPECT_EQ(growing.pool->pooledObjectsList.size(), 3u);
}

}  // namespace
