// Two apps in one process, each with its own "Level1": every shared instance belongs to its own
// world, so racing in one leaves the other's race, managers and record untouched.
#include <gtest/gtest.h>

#include <memory>

#include "car_race/race_control/game_manager_play_area.hpp"
#include "kits/racing/rank_manager.hpp"
#include "tests/car_race/career_race_fixture.hpp"

namespace {

using car_race_test::CareerRace;
namespace kit = kits::racing;

// The world a component lives in, or null for none.
template <class T>
const engine::World* worldOf(const engine::World& asked) {
  const T* found = asked.instance<T>();
  return found ? &found->world() : nullptr;
}

TEST(TwoWorlds, EachLevelOneSeesOnlyItsOwnSharedInstances) {
  CareerRace first;
  auto second = std::make_unique<CareerRace>();
  first.save(first.record(0));
  second->save(second->record(0));
  first.open(0);
  second->open(0);

  EXPECT_EQ(worldOf<kit::RaceManager>(first.world), &first.world);
  EXPECT_EQ(worldOf<kit::RankManager>(first.world), &first.world);
  EXPECT_EQ(worldOf<car_race::RaceUI>(first.world), &first.world);
  EXPECT_EQ(worldOf<car_race::GameManagerPlayArea>(first.world), &first.world);
  EXPECT_EQ(worldOf<kit::RaceManager>(second->world), &second->world);
  EXPECT_EQ(worldOf<kit::RankManager>(second->world), &second->world);
  EXPECT_EQ(worldOf<car_race::RaceUI>(second->world), &second->world);
  EXPECT_EQ(worldOf<car_race::GameManagerPlayArea>(second->world), &second->world);

  // Only the first race runs; the second stays where it was, its player's car too.
  second->world.runFrames(2);
  ASSERT_TRUE(second->race().player);
  const engine::Vec3 secondCarAt = second->race().player->transform().position();
  const kit::RaceState secondState = second->race().raceState;
  ASSERT_TRUE(first.winRace());
  EXPECT_EQ(second->race().raceState, secondState);
  EXPECT_FALSE(second->ui().raceIsComplete);
  EXPECT_EQ(second->race().player->transform().position(), secondCarAt);
  EXPECT_EQ(second->world.instance<kit::RankManager>()->racers.size(),
            first.world.instance<kit::RankManager>()->racers.size());

  // The second app closing takes its instances with it and leaves the first's in place.
  kit::RaceManager* firstRace = first.world.instance<kit::RaceManager>();
  second.reset();
  EXPECT_EQ(first.world.instance<kit::RaceManager>(), firstRace);
  first.world.runFrames(2);
  EXPECT_TRUE(first.ui().raceIsComplete);
}

}  // namespace
