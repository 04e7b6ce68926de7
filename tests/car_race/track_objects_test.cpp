// Trackside objects in a career race: the elimination gate knocks out through the racing kit, and
// the distance culling drops items whose object is gone without upsetting its walk.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "car_race/car_setup/change_car_texture.hpp"
#include "car_race/track/animal_manager.hpp"
#include "car_race/track/bumper.hpp"
#include "car_race/track/disable_if_far_away.hpp"
#include "car_race/track/elimination_manager.hpp"
#include "car_race/track/item_activator.hpp"
#include "car_race/track/poll_detection.hpp"
#include "car_race/track/tree_view_look.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "kits/racing/racing_tags.hpp"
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

// A tree card turns to the player every frame while it is drawn; hidden by the culling it waits
// (unless it collides: the physics reads its pose), and the pass that shows it again turns it to
// where the player is then, before anything draws it.
TEST(Culling, AHiddenTreeTurnsToThePlayerInThePassThatShowsItAgain) {
  for (const bool collides : {false, true}) {
    SCOPED_TRACE(collides ? "with a collider" : "a plain card");
    engine::World world;
    engine::GameObject& player = world.createObject("player");
    player.setTag(std::string(kit::tags::Player));
    auto& activator = world.createObject("Activator").addComponent<car_race::ItemActivator>();
    activator.player = engine::Ref<engine::GameObject>(&player);
    engine::GameObject& tree = world.createObject("tree");
    auto* renderer = &tree.addComponent<engine::MeshRenderer>();
    if (collides) tree.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {3, 7, 0.2f}});
    tree.addComponent<car_race::TreeViewLook>();
    activator.queue(tree);
    activator.waitForPlayer();
    auto facesPlayer = [&] {
      const engine::Vec3 to = engine::normalized(
          engine::projectOnPlane(player.transform().position() - tree.transform().position(), engine::kUp));
      return engine::dot(tree.transform().forward(), to) > 0.999f;
    };
    for (const engine::Vec3 at : {engine::Vec3(0, 0, 10), engine::Vec3(-10, 2, 0), engine::Vec3(5, 0, -40)}) {
      player.transform().setPosition(at);
      world.runFrames(1);
      EXPECT_TRUE(facesPlayer()) << "drawn: it turns every frame";
    }
    player.transform().setPosition({1000, 0, 0});
    activator.check();
    ASSERT_FALSE(renderer->enabled());
    player.transform().setPosition({0, 0, 1000});
    world.runFrames(2);
    EXPECT_EQ(facesPlayer(), collides) << "hidden, only a card that collides keeps turning";
    player.transform().setPosition({-100, 0, 0});
    activator.check();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_TRUE(facesPlayer()) << "shown again: turned in the same pass";
    player.transform().setPosition({0, 0, -100});
    world.runFrames(1);
    EXPECT_TRUE(facesPlayer());
  }
}

}  // namespace

namespace {

// A pole stays put until a racer's car touches it, then falls under physics; a bump plays the
// player car's bump sound when the player drives in, and nobody else's.
TEST(TrackObjects, APoleFallsWhenARacerHitsItAndABumpSoundsForThePlayer) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  ASSERT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 12));
  engine::GameObject* pole = r.world.find("Pole 1");
  ASSERT_NE(pole, nullptr);
  auto* body = pole->getComponent<engine::Rigidbody>();
  ASSERT_TRUE(body->isKinematic());
  engine::GameObject& stranger = r.world.createObject("stranger");
  engine::Collision touch;
  touch.gameObject = &stranger;
  pole->getComponent<car_race::PollDetection>()->onCollisionEnter(touch);
  EXPECT_TRUE(body->isKinematic()) << "an untagged object leaves it standing";
  touch.gameObject = r.race().player.get();
  pole->getComponent<car_race::PollDetection>()->onCollisionEnter(touch);
  EXPECT_FALSE(body->isKinematic());

  engine::GameObject* bump = r.world.find("Bumper 1");
  ASSERT_NE(bump, nullptr);
  auto* box = bump->getComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_NEAR(box->size().x, 7.991362f, 1e-5f);
  EXPECT_NEAR(box->center().y, 1.585321f, 1e-5f);
  const engine::AudioSystem& audio = r.world.system<engine::AudioSystem>();
  const std::size_t before = audio.plays().size();
  auto* playerCollider = r.race().player->getComponentInChildren<engine::BoxCollider>();
  bump->getComponent<car_race::Bumper>()->onTriggerEnter(*playerCollider);
  EXPECT_EQ(audio.plays().size(), before + 1);
  auto* rivalCollider = racersByRank(r)[1]->getComponentInChildren<engine::BoxCollider>();
  if (racersByRank(r)[1] == r.race().player.get())
    rivalCollider = racersByRank(r)[2]->getComponentInChildren<engine::BoxCollider>();
  bump->getComponent<car_race::Bumper>()->onTriggerEnter(*rivalCollider);
  EXPECT_EQ(audio.plays().size(), before + 1);
}

}  // namespace

namespace {

// The player's car entering the "croc" trigger sets every crocodile running to its target; the
// spectators each start on their own of the seven animations.
TEST(TrackObjects, TheCrocTriggerSetsTheCrocodilesRunningAndTheCrowdPicksItsAnimations) {
  CareerRace r;
  r.save(r.record(0));
  r.open(0);
  ASSERT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 12));
  engine::GameObject* croc = r.world.find("Crocodile 1");
  ASSERT_NE(croc, nullptr);
  const engine::Vec3 start = croc->transform().position();
  r.world.runSeconds(1);
  EXPECT_EQ(croc->transform().position(), start) << "still until the player passes";
  auto* paint = r.race().player->getComponent<car_race::ChangeCarTexture>();
  engine::GameObject* trigger = r.world.find("CrocTrigger");
  ASSERT_NE(trigger, nullptr);
  paint->onTriggerEnter(*trigger->getComponent<engine::BoxCollider>());
  r.world.runSeconds(1);
  const engine::Vec3 den = r.world.find("Crocodile 1 Den")->transform().position();
  EXPECT_NEAR(engine::distance(start, den) - engine::distance(croc->transform().position(), den),
              croc->getComponent<car_race::AnimalManager>()->speed * 1, 0.2f);
  for (int p = 1; p <= 7; ++p) {
    const auto* fan = r.world.find(fmt::format("Spectator {}", p));
    ASSERT_NE(fan, nullptr);
    EXPECT_NEAR(fan->getComponent<engine::Animator>()->getFloat("PeopleAnim"),
                0.1f * static_cast<float>(p - 1), 1e-5f);
  }
}

}  // namespace
