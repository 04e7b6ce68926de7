// The career's persistent sound manager: one copy across scene loads, its record copy, and what
// its sources play.
#include "career/career_sound_manager.hpp"

#include <gtest/gtest.h>

#include "career/save/career_save.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/world.hpp"

namespace {

using career::CareerSoundManager;
using engine::AudioClip;
using engine::AudioSource;

// The menu scene's manager: its own source, a "Music" and a "Sound" child source, clip tables.
void buildManager(engine::World& w, bool withOwnSource = true) {
  // The object names matter: the play log identifies a source by its path, so these give
  // "CareerSoundManager/Music", "CareerSoundManager/Sound" and, for the root's own source, plain
  // "CareerSoundManager".
  auto& root = w.createObject("CareerSoundManager");
  // PlaySound plays through this source on the root. Leaving it out is how the last test reaches
  // the "no audio source" message.
  if (withOwnSource) root.addComponent<AudioSource>();
  auto& music = w.createObject("Music", &root).addComponent<AudioSource>();
  music.volume = 0.6f;
  music.loop = true;
  auto& sound = w.createObject("Sound", &root).addComponent<AudioSource>();
  auto& manager = root.addComponent<CareerSoundManager>();
  manager.music = music;
  manager.sound = sound;
  // Two entries here and two in backMusic make 2 the first index past the end, which the
  // out-of-range test relies on.
  manager.buttonSounds = {{"click", 0.2f}, {"confirm", 0.3f}};
  manager.backMusic = {{"menu theme", 120.0f}, {"race theme", 90.0f}};
  manager.otherSounds = {{"s0", 1},       {"s1", 1},   {"s2", 1},     {"engine a", 2},
                         {"engine b", 2}, {"clap", 3}, {"fanfare", 4}};
}

// Every load of "Menu" runs buildManager again, so a second load creates a second manager with
// three more sources. That is what the persistence test needs in order to see the later copies
// removed.
class CareerSoundManagerTest : public ::testing::Test {
 protected:
  // The scene is only registered here, not loaded, so a test can put a save file in place before
  // the manager is created.
  void SetUp() override {
    world.sceneRegistry().add("Menu", [](engine::World& w) { buildManager(w); });
  }
  CareerSoundManager& start() {
    world.loadSceneNow("Menu");
    world.runFrame();
    // EXPECT is used because GoogleTest's ASSERT macros need a function that returns void, and
    // this one returns a reference.
    EXPECT_TRUE(world.instance<CareerSoundManager>());
    return *world.instance<CareerSoundManager>();
  }
  engine::AudioSystem& audio() { return world.audio(); }

  engine::World world;
};

// The scene is loaded three times in all, which would leave nine audio sources if each copy
// stayed. Three remain: the root's, "Music" and "Sound". The frames run after each load give the
// surplus copy time to go before anything is counted.
TEST_F(CareerSoundManagerTest, KeptOnceAcrossTwoLoadsOfItsSceneWithItsMusicPlaying) {
  CareerSoundManager& first = start();
  first.PlayMusic(0);
  world.runFrames(30);
  world.loadSceneNow("Menu");
  world.runFrames(2);
  world.loadSceneNow("Menu");
  world.runFrames(2);

  // Comparing addresses shows that the first manager itself survived, not an equal replacement.
  EXPECT_EQ(world.instance<CareerSoundManager>(), &first);
  EXPECT_EQ(world.findObjectsOfType<CareerSoundManager>().size(), 1u);
  EXPECT_EQ(world.findObjectsOfType<AudioSource>().size(), 3u) << "the later copies went with their sources";
  ASSERT_TRUE(first.music);
  EXPECT_TRUE(first.music->isPlaying());
  EXPECT_EQ(first.music->clip.name, "menu theme");
  EXPECT_EQ(audio().countPlays("CareerSoundManager/Music", "menu theme"), 1) << "never restarted";
}

// The record is followed through four states of the file: valid, changed, unreadable and missing.
// The manager's copy changes only when ReadJsonData runs, and both failing reads reset it to a
// default GameData instead of keeping the old values.
TEST_F(CareerSoundManagerTest, CopiesTheRecordWhenCreatedAndOnEveryRead) {
  // The test writes through the CarGameManager holder because the sound manager's own holder
  // refuses to save.
  const career::CareerSave writer(world.files(), career::SaveHolder::CarGameManager);
  career::GameData record;
  record.levels.SelectedMap = 6;
  record.levels.laps = {1, 2, 3};
  record.selectedCar = 2;
  ASSERT_TRUE(writer.SaveJsonData(record));
  const auto textBefore = world.files().readText("data.json");

  CareerSoundManager& manager = start();
  EXPECT_EQ(manager.data, record);
  EXPECT_EQ(manager.path, world.files().pathOf("data.json").string());
  EXPECT_EQ(world.files().readText("data.json"), textBefore) << "reading leaves the file as it was";

  record.levels.SelectedMap = 9;
  ASSERT_TRUE(writer.SaveJsonData(record));
  EXPECT_EQ(manager.data.levels.SelectedMap, 6) << "a copy, not a view of the file";
  // Here the method is run by its name, and further down directly. The next check proves that the
  // named call really reached it, since the copy moves from 6 to 9.
  EXPECT_TRUE(manager.call("ReadJsonData"));
  EXPECT_EQ(manager.data.levels.SelectedMap, 9);

  ASSERT_TRUE(world.files().writeText("data.json", "{ not json"));
  manager.ReadJsonData();
  EXPECT_EQ(manager.data, career::GameData{}) << "an unreadable file leaves an empty record";

  ASSERT_TRUE(world.files().remove("data.json"));
  // Clearing the log first means the check below judges this read alone. For a missing file the
  // other holders log that line, but this one stays silent.
  world.log().clearHistory();
  manager.ReadJsonData();
  EXPECT_EQ(manager.data, career::GameData{});
  EXPECT_FALSE(world.log().contains("Unable to read the save data, file does not exist"));
  EXPECT_FALSE(world.files().exists("data.json")) << "this holder never writes";
}

// With the listener at 0.25, music that followed it would come out at 0.6 * 0.25 = 0.15. It stays
// at 0.6, while the button source drops from 1 to 0.25. The play log must show the same two
// values, so the rule holds for actual plays too.
TEST_F(CareerSoundManagerTest, MusicLoudnessIgnoresTheListenerVolume) {
  CareerSoundManager& manager = start();
  audio().setListenerVolume(0.25f);
  EXPECT_FLOAT_EQ(manager.music->effectiveVolume(), 0.6f);
  EXPECT_FLOAT_EQ(manager.sound->effectiveVolume(), 0.25f);
  manager.PlayMusic(1);
  manager.PlayButtonSound(0);
  ASSERT_EQ(audio().plays().size(), 2u);
  EXPECT_FLOAT_EQ(audio().plays()[0].volume, 0.6f);
  EXPECT_FLOAT_EQ(audio().plays()[1].volume, 0.25f);
}

TEST_F(CareerSoundManagerTest, PlaysEachTableOnItsSource) {
  CareerSoundManager& manager = start();
  manager.PlayMusic(0);
  EXPECT_TRUE(manager.call("PlayButtonSound", 1));
  manager.PlayButtonSound(0);  // cuts the one before
  manager.PlaySound(manager.otherSounds[6]);
  manager.PlaySound(manager.otherSounds[5]);

  struct Heard {
    std::string clip;
    std::string source;
    bool oneShot;
  };
  // The rows are in call order. Music and button sounds replace the clip on their child source, so
  // they are not one-shots. PlaySound layers its clip on the root's source, which is why "fanfare"
  // and "clap" can sound together.
  const Heard expected[] = {
      {"menu theme", "CareerSoundManager/Music", false},
      {"confirm", "CareerSoundManager/Sound", false},
      {"click", "CareerSoundManager/Sound", false},
      {"fanfare", "CareerSoundManager", true},
      {"clap", "CareerSoundManager", true},
  };
  const auto& plays = audio().plays();
  ASSERT_EQ(plays.size(), std::size(expected));
  for (std::size_t i = 0; i < plays.size(); ++i) {
    EXPECT_EQ(plays[i].clip, expected[i].clip) << i;
    EXPECT_EQ(plays[i].sourcePath, expected[i].source) << i;
    EXPECT_EQ(plays[i].oneShot, expected[i].oneShot) << i;
  }
  EXPECT_FLOAT_EQ(plays[3].volume, 1.0f) << "race sounds at full volume";
  // Button sounds share one source, so the last call decides its clip: "confirm" was replaced by
  // "click".
  EXPECT_EQ(manager.sound->clip.name, "click");
  EXPECT_TRUE(manager.music->isPlaying()) << "one-shots overlap the music";
}

TEST_F(CareerSoundManagerTest, IndexOutsideItsTableLogsAndPlaysNothing) {
  CareerSoundManager& manager = start();
  struct Case {
    void (CareerSoundManager::*play)(int);
    int index;
    const char* table;
  };
  const Case cases[] = {
      {&CareerSoundManager::PlayButtonSound, 2, "buttonSounds"},
      {&CareerSoundManager::PlayButtonSound, -1, "buttonSounds"},
      {&CareerSoundManager::PlayMusic, 2, "backMusic"},
  };
  for (const Case& c : cases) {
    // Two cases share the name "buttonSounds", so without this the message from index 2 would also
    // satisfy the check for index -1.
    world.log().clearHistory();
    (manager.*c.play)(c.index);
    EXPECT_TRUE(world.log().contains(c.table, true)) << c.table << " " << c.index;
  }
  EXPECT_TRUE(audio().plays().empty());
}

// This stands outside the fixture because it registers "Menu" with a manager that has no source of
// its own.
TEST(CareerSoundManagerOwnSource, MissingSourcesAreLoggedAndNothingPlays) {
  engine::World world;
  world.sceneRegistry().add("Menu", [](engine::World& w) { buildManager(w, false); });
  world.loadSceneNow("Menu");
  world.runFrame();
  CareerSoundManager& manager = *world.instance<CareerSoundManager>();
  manager.PlaySound({"fanfare", 4});
  EXPECT_TRUE(world.log().contains("no audio source", true));
  // Only the two source components are destroyed; the manager stays and must notice that its
  // references have become empty. The frame that follows lets the removal finish before the play
  // calls.
  world.destroy(*manager.music);
  world.destroy(*manager.sound);
  world.runFrame();
  manager.PlayMusic(0);
  manager.PlayButtonSound(0);
  EXPECT_TRUE(world.log().contains("CareerSoundManager: no music source for track 0"));
  EXPECT_TRUE(world.log().contains("CareerSoundManager: no sound source for button sound 0"));
  EXPECT_TRUE(world.audio().plays().empty());
}

}  // namespace
