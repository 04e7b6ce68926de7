// The space game's sound hub: the four events, one hub across scene loads, the channels, the
// reward table, and the race scene's companion.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "hover_race/sound/play_area_sound_manager.hpp"
#include "hover_race/sound/sound_events.hpp"
#include "hover_race/sound/sound_manager.hpp"
#include "tests/hover_race/race_world.hpp"

namespace hover_race {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::World;

// A scene that brings its own hub, as the hangar does.
void hangar(World& w) { testing::buildSoundHub(w); }

// This scene deliberately has no hub of its own, so a hub found after loading it must have
// survived from the hangar.
void race(World& w) {
  GameObject& o = w.createObject("PlayAreaSoundManager");
  o.addComponent<PlayAreaSoundManager>();
}

struct Worlds {
  World world;
  Worlds() {
    world.sceneRegistry().add("Hangar", hangar);
    world.sceneRegistry().add("Race", race);
  }
  // Counts hub components on all objects instead of asking for the registered instance, which
  // could not reveal a duplicate.
  int hubs() const {
    int n = 0;
    for (const auto& o : world.objects())
      if (o->getComponent<SoundManager>()) ++n;
    return n;
  }
  int plays(const char* channel, const std::string& clip) {
    return world.audio().countPlays(std::string("SoundManager/") + channel, clip);
  }
};

TEST(SoundHub, OneHubSurvivesSceneLoadsAndEachEventPlaysOnce) {
  Worlds w;
  w.world.loadSceneNow("Hangar");
  // Kept to show later that the same hub is still in place, and not merely that one exists.
  engine::Ref<SoundManager> first = w.world.instance<SoundManager>();
  w.world.runFrame();
  w.world.loadSceneNow("Race");
  w.world.loadSceneNow("Hangar");
  // The second hangar brings a hub of its own. The extra one is removed by the time this frame
  // ends, so the count has to wait for it.
  w.world.runFrame();
  EXPECT_EQ(w.hubs(), 1);
  EXPECT_EQ(w.world.instance<SoundManager>(), first);
  EXPECT_EQ(soundEvents(w.world).ButtonsoundListener.subscriberCount(), 1);
  BTSound(w.world, 4);
  EXPECT_EQ(w.plays("Button", "button4"), 1);
  SPSound(w.world, 2);
  EXPECT_EQ(w.plays("ShipChannel", "ship2"), 1);
}

TEST(SoundHub, SecondHubInTheSameSceneNeverListens) {
  Worlds w;
  w.world.loadSceneNow("Hangar");
  // Adds a second hub without a scene load. The subscriber count is checked before any frame runs,
  // which shows the duplicate never subscribed, rather than subscribing and being removed later.
  w.world.build([&] { hangar(w.world); });
  EXPECT_EQ(soundEvents(w.world).ShipsoundListener.subscriberCount(), 1);
  SPSound(w.world, 1);
  EXPECT_EQ(w.world.audio().countClip("ship1"), 1);
  w.world.runFrame();
  EXPECT_EQ(w.hubs(), 1);
}

TEST(SoundHub, ANewSoundOnAChannelCutsTheOneBefore) {
  Worlds w;
  w.world.loadSceneNow("Hangar");
  w.world.runFrame();
  SPSound(w.world, 5);
  SPSound(w.world, 9);
  // Both sounds share one source, so the later clip replaces the earlier one and id 9 is what
  // remains.
  const engine::AudioSource& channel = *w.world.instance<SoundManager>()->shipSound;
  EXPECT_EQ(channel.clip.name, "ship9");
  EXPECT_TRUE(channel.isPlaying());
}

TEST(SoundHub, MenuMusicStartsOnTheFirstFrameAndLoops) {
  Worlds w;
  w.world.loadSceneNow("Hangar");
  w.world.runFrame();
  SoundManager& hub = *w.world.instance<SoundManager>();
  // The track is picked at random from the first two, so the test accepts either and builds the
  // expected clip name from the pick.
  EXPECT_TRUE(hub.backMusicRandom == 0 || hub.backMusicRandom == 1);
  EXPECT_EQ(hub.backGroundSound->clip.name, "menu" + std::to_string(hub.backMusicRandom));
  EXPECT_TRUE(hub.backGroundSound->loop);
  EXPECT_TRUE(hub.backGroundSound->isPlaying());
}

TEST(SoundHub, EventsWithoutAHubPlayNothing) {
  World world;
  BKSound(world, 0);
  BTSound(world, 0);
  SPSound(world, 0);
  soundEvents(world).playAreaSoundListener.raise(0);
  EXPECT_TRUE(world.audio().plays().empty());
}

TEST(SoundHub, AnIdOutsideTheClipListIsLoggedAndPlaysNothing) {
  Worlds w;
  w.world.loadSceneNow("Hangar");
  w.world.runFrame();
  // The menu music has already played by now, so the check compares with this count and not with
  // zero.
  const std::size_t before = w.world.audio().plays().size();
  // Id 11 is the first past the end, as id 10 is still a valid ship sound. The next line tries the
  // other side with -1.
  SPSound(w.world, 11);
  BTSound(w.world, -1);
  EXPECT_EQ(w.world.audio().plays().size(), before);
  EXPECT_TRUE(w.world.log().contains("SoundManager: no ship sound 11", true));
}

TEST(SoundHub, RewardTableComesFromTheHangarsKeys) {
  Worlds w;
  w.world.loadSceneNow("Hangar");
  SoundManager& hub = *w.world.instance<SoundManager>();
  hub.RewardSet();
  EXPECT_EQ(hub.RewardData, std::vector<int>(6, 0)) << "no keys, no rewards";
  for (int i = 0; i < 6; ++i) w.world.prefs().setInt("Reward" + std::to_string(i), 10 * (i + 1));
  hub.RewardSet();
  EXPECT_EQ(hub.RewardData, (std::vector<int>{10, 20, 30, 40, 50, 60}));
  struct Case {
    const char* scene;
    int place, reward;
  };
  // The six rewards are two groups of three, and a scene name ending in 1 uses the second group.
  // "Venus" place 3 is the third entry, 30, while "Mars1" place 3 is the sixth, 60. Places outside
  // 1 to 3 earn 0.
  for (const Case& c : {Case{"Venus", 1, 10}, Case{"Venus", 3, 30}, Case{"Venus1", 1, 40},
                        Case{"Mars1", 3, 60}, Case{"Venus", 4, 0}, Case{"Venus", 0, 0}}) {
    EXPECT_EQ(hub.rewardFor(c.scene, c.place), c.reward) << c.scene << " place " << c.place;
  }
}

TEST(SoundHub, RaceCompanionMutesTheMenuAndStartsARaceTrack) {
  Worlds w;
  w.world.loadSceneNow("Hangar");
  w.world.runFrame();
  w.world.loadSceneNow("Race");
  SoundManager& hub = *w.world.instance<SoundManager>();
  // No frame has run since the race scene loaded, so the companion must do its work during the
  // load itself.
  EXPECT_TRUE(hub.backGroundSound->mute);
  EXPECT_EQ(w.world.audio().countPlays("SoundManager/PlayArea"), 1);
  // Only the start of the name is checked, so the test does not depend on which race track was
  // chosen.
  EXPECT_TRUE(hub.PlayAreaBack->clip.name.starts_with("race"));
  ASSERT_TRUE(w.world.instance<PlayAreaSoundManager>());
  EXPECT_EQ(w.world.instance<PlayAreaSoundManager>()->soundManager.get(), &hub.gameObject());

  w.world.loadSceneNow("Hangar");
  w.world.runFrame();
  EXPECT_TRUE(hub.backGroundSound->mute) << "nothing unmutes the menu music";
  EXPECT_TRUE(hub.PlayAreaBack->isPlaying()) << "the race music is not stopped on leaving";
}

TEST(SoundHub, RaisingOperationsAreReachableByName) {
  Worlds w;
  w.world.loadSceneNow("Hangar");
  w.world.runFrame();
  // Calls by name return true when the operation was found. The play count after each call shows
  // that the argument arrived as well.
  EXPECT_TRUE(w.world.instance<SoundManager>()->call("BTSound", 6));
  EXPECT_EQ(w.plays("Button", "button6"), 1);
  EXPECT_TRUE(w.world.instance<SoundManager>()->call("PlayASound", 2));
  EXPECT_EQ(w.plays("PlayArea", "race2"), 1);
}

}  // namespace
}  // namespace hover_race
