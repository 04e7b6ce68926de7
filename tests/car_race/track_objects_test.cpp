// Trackside objects in a career race: the elimination gate knocks out through the racing kit, and
// the distance culling drops items whose object is gone without upsetting its walk.
#include <gtest/gtest.h>

#include "car_race/track/elimination_manager.hpp"
#include "car_race/track/item_activator.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "kits/racing/rank_manager.hpp"
#include "tests/car_race/career_race_fixture.hpp"

namespace {

using namespace car_race_test;

std::vector<engine::GameObject*> racersByRank(CareerRace& r) {
  std::vector<engine::GameObject*> out;
  for (const auto& s : r.world.instance<kit::RankManager>()->racers) out.push_back(&s->gameObject());
  return out;
}

// On the player's lap 1 the 4th car through the gate is out: the player sees the fail panel and
// the race ends with a result; an opponent shows as knocked out.
TEST(EliminationGate, TheFourthCarThroughOnLapOneIsKnockedOutThroughTheKit) {
  CareerRace r;
  r.save(r.record(0, [](career::GameData& d) {
    d.levels.RaceType[0] = static_cast<int>(kit::RaceType::Elimination) + 1;
  }));
  r.open(0);
  ASSERT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 12));
  auto& gate = r.world.createObject("gate").addComponent<car_race::EliminationManager>();
  r.world.runFrames(2);
  ASSERT_EQ(gate.lap, 1);
  const std::vector<engine::GameObject*> racers = racersByRank(r);
  engine::GameObject* player = r.race().player.get();
  std::vector<engine::GameObject*> opponents;
  for (engine::GameObject* g : racers)
    if (g != player) opponents.push_back(g);
  // An opponent fourth: it is out, the race goes on.
  for (int i = 0; i < 4; ++i) gate.carPassed(*opponents[static_cast<std::size_t>(i)]);
  auto* fourth = opponents[3]->getComponent<kit::RacerStatistics>();
  EXPECT_TRUE(fourth->knockedOut);
  EXPECT_TRUE(fourth->gameObject().activeSelf()) << "knocked out through the kit, not switched off";
  EXPECT_TRUE(gate.cars.empty());
  EXPECT_EQ(r.race().raceState, kit::RaceState::Racing);
  // The same car twice counts once; the player fourth is out and sees the fail panel.
  gate.carPassed(*opponents[0]);
  gate.carPassed(*opponents[0]);
  gate.carPassed(*opponents[1]);
  gate.carPassed(*opponents[2]);
  gate.carPassed(*player);
  r.world.runFrames(2);
  EXPECT_EQ(r.race().raceState, kit::RaceState::KnockedOut);
  EXPECT_TRUE(r.ui().failRacePanel->activeSelf());
  EXPECT_TRUE(player->activeSelf());
}

TEST(Culling, FarItemsAreHiddenNearOnesShownAndDeadOnesDroppedAfterTheWalk) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  ASSERT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 12));
  auto& activator = *r.world.instance<car_race::ItemActivator>();
  ASSERT_TRUE(activator.canCheck);
  ASSERT_TRUE(activator.player);
  const engine::Vec3 at = activator.player->transform().position();
  auto prop = [&](const char* name, engine::Vec3 where) -> engine::GameObject& {
    engine::GameObject& g = r.world.createObject(name);
    g.addComponent<engine::MeshRenderer>();
    g.transform().setPosition(where);
    return g;
  };
  const std::size_t before = activator.activatorItems.size();
  engine::GameObject& nearTree = prop("near", at + engine::Vec3(10, 0, 0));
  nearTree.addComponent<car_race::TreeViewLook>();
  engine::GameObject& farProp = prop("far", at + engine::Vec3(1000, 0, 0));
  engine::GameObject& doomed = prop("doomed", at + engine::Vec3(20, 0, 0));
  engine::GameObject& bare = r.world.createObject("bare");
  bare.transform().setPosition(at + engine::Vec3(900, 0, 0));
  for (engine::GameObject* g : {&nearTree, &farProp, &doomed, &bare}) activator.queue(*g);
  activator.check();  // queued items join after the walk
  ASSERT_EQ(activator.activatorItems.size(), before + 4);
  r.world.destroy(doomed);
  r.world.runFrames(1);
  activator.check();
  EXPECT_EQ(activator.activatorItems.size(), before + 3);
  EXPECT_TRUE(nearTree.getComponent<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(farProp.getComponent<engine::MeshRenderer>()->enabled());
  EXPECT_FALSE(bare.activeSelf()) << "no renderer: the object itself is switched off";
  // The tree faces the player, upright.
  const engine::Vec3 to =
      engine::normalized(engine::projectOnPlane(at - nearTree.transform().position(), engine::kUp));
  EXPECT_GT(engine::dot(nearTree.transform().forward(), to), 0.99f);
}

}  // namespace
