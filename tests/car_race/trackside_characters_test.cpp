// Trackside characters: which clip a character plays for its pose, the walker's to and fro with
// its mirrored scale, and the flag girl's clip at the start; and every career level places them.
#include <gtest/gtest.h>

#include "car_race/track/character_animation.hpp"
#include "car_race/track/girl_manager.hpp"
#include "engine/animation/animation.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "tests/car_race/career_race_fixture.hpp"

namespace {

struct Figure {
  engine::World world;
  engine::GameObject& object = world.createObject("Figure");
  engine::Animation& clips = object.addComponent<engine::Animation>();

  Figure() {
    for (const char* clip : {"sitting", "idle", "walk", "wave"}) clips.addClip({clip, 1, true});
  }
};

struct PoseCase {
  bool setting, idle, walk;
  const char* clip;
};

// Seated wins over everything, standing over walking, and a character that does nothing else
// stands.
TEST(CharacterAnimation, PlaysTheClipOfItsPose) {
  const PoseCase cases[] = {{true, false, false, "sitting"}, {true, true, true, "sitting"},
                            {false, true, false, "idle"},    {false, true, true, "idle"},
                            {false, false, false, "idle"},   {false, false, true, "walk"}};
  for (const PoseCase& c : cases) {
    Figure f;
    auto& character = f.object.addComponent<car_race::Character_Animation>();
    character.Setting = c.setting;
    character.Idle = c.idle;
    character.Walk = c.walk;
    f.world.runFrames(1);
    EXPECT_EQ(f.clips.currentClip(), c.clip) << c.setting << c.idle << c.walk;
    EXPECT_TRUE(f.clips.isPlaying());
  }
}

// A walker goes 1.5 units a second along its forward axis, turns back after 10 s with its z scale
// mirrored, and is back where it began after another 10 s.
TEST(CharacterAnimation, AWalkerGoesToAndFroEveryTenSeconds) {
  Figure f;
  f.object.transform().setPosition({5, 0, 2});
  f.object.transform().setRotation(engine::angleAxis(90, engine::kUp));  // facing +x
  f.object.transform().setLocalScale({1, 1, 2});
  auto& character = f.object.addComponent<car_race::Character_Animation>();
  character.Walk = true;
  f.world.runFrames(1);
  EXPECT_EQ(character.characterPos, engine::Vec3(5, 0, 2));
  EXPECT_FLOAT_EQ(character.Get_Scale, 2);
  f.world.runSeconds(4);
  EXPECT_NEAR(f.object.transform().position().x, 5 + 1.5f * 4, 0.1f);
  EXPECT_NEAR(f.object.transform().position().z, 2, 1e-3f);
  EXPECT_TRUE(character.isForward);
  f.world.runSeconds(7);  // 11 s: turned back
  EXPECT_FALSE(character.isForward);
  EXPECT_FLOAT_EQ(f.object.transform().localScale().z, -2);
  EXPECT_NEAR(f.object.transform().position().x, 5 + 1.5f * 9, 0.1f);
  f.world.runSeconds(9);  // 20 s: at the start again, turning forward
  EXPECT_NEAR(f.object.transform().position().x, 5, 0.1f);
  f.world.runSeconds(1);
  EXPECT_TRUE(character.isForward);
  EXPECT_FLOAT_EQ(f.object.transform().localScale().z, 2);
}

TEST(CharacterAnimation, ACharacterThatDoesNotWalkStaysPut) {
  Figure f;
  f.object.transform().setPosition({1, 0, 1});
  auto& character = f.object.addComponent<car_race::Character_Animation>();
  character.Setting = true;
  f.world.runSeconds(12);
  EXPECT_EQ(f.object.transform().position(), engine::Vec3(1, 0, 1));
  EXPECT_TRUE(character.isForward);
}

TEST(GirlManager, PlaysItsClipAtTheStart) {
  Figure f;
  auto& girl = f.object.addComponent<car_race::GirlManager>();
  girl.anim = engine::Ref<engine::Animation>(&f.clips);
  girl.start = "wave";
  EXPECT_FALSE(f.clips.isPlaying());
  f.world.runFrames(1);
  EXPECT_TRUE(f.clips.isPlaying("wave"));
  // Without a clip named it plays the animation's own.
  Figure other;
  other.object.addComponent<car_race::GirlManager>().anim = engine::Ref<engine::Animation>(&other.clips);
  other.world.runFrames(1);
  EXPECT_TRUE(other.clips.isPlaying("sitting"));
}

// Every level has its seated, standing and walking characters and the flag girl, on their clips.
TEST(TracksideCharacters, EveryLevelPlacesThemOnTheirClips) {
  for (int level = 0; level < 15; ++level) {
    car_race_test::CareerRace r;
    r.save(r.record(level));
    r.open(level);
    r.world.runFrames(2);
    const std::pair<const char*, const char*> figures[] = {
        {"Seated Fan", "sitting"}, {"Standing Fan", "idle"}, {"Walker 1", "walk"}, {"Walker 2", "walk"}};
    for (const auto& [name, clip] : figures) {
      const engine::GameObject* figure = r.world.find(name);
      ASSERT_NE(figure, nullptr) << name << " on level " << level + 1;
      EXPECT_TRUE(figure->getComponent<engine::Animation>()->isPlaying(clip))
          << name << " on level " << level + 1;
    }
    const engine::GameObject* girl = r.world.find("FlagGirl");
    ASSERT_NE(girl, nullptr);
    EXPECT_TRUE(girl->getComponent<engine::Animation>()->isPlaying()) << "level " << level + 1;
  }
}

}  // namespace
