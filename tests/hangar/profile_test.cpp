// The hangar's start: the first-start grant, banking what the last race earned, the return
// screens after a race and a crash, the settings, the pilot name and the sound hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/player_name.hpp"
#include "engine/app/app_services.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/input/input.hpp"
#include "hangar/currency.hpp"
#include "hangar_world.hpp"
#include "hover_race/sound/sound_events.hpp"
#include "hover_race/sound/sound_manager.hpp"

namespace {

using hangar::testing::HangarWorld;
// The limits of int feed the clamping rows below, where a plain sum would overflow.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The race keys are filled before the very first open. The balances still end at the round grant,
// 500000 and 5000, not 500007 and 5003, and both race keys are emptied, so a later start cannot
// bank them again.
TEST(HangarStart, FirstStartGrantsAfterTheRaceTransfer) {
  HangarWorld h;
  h.prefs().setInt("PlayAreaCrystal", 7);
  h.prefs().setInt("PlayAreaDiamond", 3);
  h.open();
  EXPECT_EQ(h.prefs().getInt("Coins"), 500000);
  EXPECT_EQ(h.prefs().getInt("Daimonds"), 5000);
  EXPECT_EQ(h.prefs().getInt("PlayAreaCrystal"), 0);
  EXPECT_EQ(h.prefs().getInt("PlayAreaDiamond"), 0);
  EXPECT_EQ(h.prefs().getInt("useNitro"), 5);
  EXPECT_EQ(h.prefs().getInt("useShield"), 5);
  // This 100 is the mark of a start already made. The next test sets it by hand to keep the grant
  // from running.
  EXPECT_EQ(h.prefs().getInt("Starting_FirstTime"), 100);
  EXPECT_EQ(h.prefs().getInt("FirstTimeSelect"), 100);
  EXPECT_EQ(h.prefs().getInt("SelectShipInt"), 0);
  // The stat table of the four ships.
  EXPECT_FLOAT_EQ(h.prefs().getFloat("Ship-1-handling"), 0.3f);
  EXPECT_FLOAT_EQ(h.prefs().getFloat("Ship-2-speed"), 0.7f);
  EXPECT_FLOAT_EQ(h.prefs().getFloat("Ship-3-handling"), 0.7f);
  EXPECT_FLOAT_EQ(h.prefs().getFloat("Ship-4-acceleration"), 0.7f);
  EXPECT_FLOAT_EQ(h.prefs().getFloat("Ship-4-firemachinegun"), 0.5f);
  EXPECT_TRUE(h.active("HomePage"));
  EXPECT_FALSE(h.active("SpaceSelect"));
  EXPECT_FALSE(h.object("select_selected").activeSelf()) << "the very first start hides the select switch";
  EXPECT_EQ(h.splash().currentShipIndex(), 0);
}

// Every row gets its own HangarWorld with the first-start mark already set, so opening it only
// banks the earnings and the stored sums can be compared exactly.
TEST(HangarStart, LaterStartsBankTheRaceEarningsClamped) {
  struct Case {
    int coins, crystal, diamonds, diamond;
    int coinsAfter, diamondsAfter;
  };
  // Row two would pass the top by 95 (kMax - 5 + 100) and stops at kMax. Row three would fall 95
  // below the bottom (kMin + 5 - 100) and stops at kMin. The diamonds in the same rows show that
  // each balance is clamped on its own.
  const Case cases[] = {
      {120, 30, 5000, 25, 150, 5025},
      {kMax - 5, 100, kMax, 1, kMax, kMax},
      {kMin + 5, -100, 7, 0, kMin, 7},
      {0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    HangarWorld h;
    h.prefs().setInt("Starting_FirstTime", 100);
    h.prefs().setInt("Coins", c.coins);
    h.prefs().setInt("PlayAreaCrystal", c.crystal);
    h.prefs().setInt("Daimonds", c.diamonds);
    h.prefs().setInt("PlayAreaDiamond", c.diamond);
    h.open();
    EXPECT_EQ(h.prefs().getInt("Coins"), c.coinsAfter) << c.coins << " + " << c.crystal;
    EXPECT_EQ(h.prefs().getInt("Daimonds"), c.diamondsAfter) << c.diamonds << " + " << c.diamond;
    EXPECT_EQ(h.prefs().getInt("PlayAreaCrystal"), 0);
    EXPECT_EQ(h.prefs().getInt("PlayAreaDiamond"), 0);
    // The key was never written here, so it reads 0. A grant would have made it 5.
    EXPECT_EQ(h.prefs().getInt("useNitro"), 0) << "no grant after the first start";
  }
  // Called without a hangar, with operands already at the limits: the sum must stay there instead
  // of wrapping to the other sign.
  EXPECT_EQ(hangar::clampedSum(kMax, kMax), kMax);
  EXPECT_EQ(hangar::clampedSum(kMin, -1), kMin);
}

// AfterRaceFinish is a one-shot request. The open that finds 10 shows the planet list and writes 0
// back, so the third open, with no key set in between, is an ordinary start on the home page.
TEST(HangarStart, AFinishedRaceOpensThePlanetListOnce) {
  HangarWorld h;
  h.open();
  h.prefs().setInt("AfterRaceFinish", 10);
  h.open();
  EXPECT_EQ(h.prefs().getInt("AfterRaceFinish"), 0);
  EXPECT_TRUE(h.active("LevelSelect"));
  for (const char* hidden : {"HomePage", "SpaceSelect", "baseSpaceShip", "saturm", "secondCam", "aviator"})
    EXPECT_FALSE(h.active(hidden)) << hidden;
  EXPECT_FALSE(h.active("shipDamage")) << "no damage test on the way back";
  h.open();
  EXPECT_TRUE(h.active("HomePage"));
  EXPECT_FALSE(h.active("LevelSelect"));
}

// The crash return is also a one-shot request. It must bring back the ship that crashed, with its
// stored health, and leave the browsing position on that ship so that the arrows go on from there.
TEST(HangarStart, ACrashOpensTheMaintenancePageWithTheStoredShip) {
  HangarWorld h;
  h.open();
  h.prefs().setInt("Ship-3", 1);
  h.prefs().setInt("DamageShip-3", 20);
  // This index counts from zero while the ship names count from one, so 2 means Ship-3, the ship
  // given an owner and 20 health above.
  h.prefs().setInt("SelectShipInt", 2);
  h.prefs().setInt("AfterCrach", 10);
  h.open();
  EXPECT_EQ(h.prefs().getInt("AfterCrach"), 0);
  EXPECT_FALSE(h.active("HomePage"));
  EXPECT_TRUE(h.active("MainTain"));
  EXPECT_TRUE(h.active("bottomMaintain"));
  EXPECT_FALSE(h.active("upgrade"));
  EXPECT_FALSE(h.active("bottomUpgrade"));
  EXPECT_FALSE(h.active("mainAreaMainTain"));
  EXPECT_TRUE(h.active("baseSpaceShip"));
  EXPECT_FALSE(h.active("secondCam"));
  EXPECT_FALSE(h.active("road"));
  EXPECT_TRUE(h.active("Ship-3"));
  EXPECT_EQ(h.text("healthText"), "20%");
  EXPECT_FALSE(h.active("saturm")) << "the planet model stays behind the home screen";
  // The arrows count from the ship on show: "next" shows the ship after it, "previous" the one
  // before.
  EXPECT_EQ(h.splash().shipChange, 2);
  h.click("UpMainBack");
  EXPECT_FALSE(h.active("saturm")) << "nor does it show behind the ship screen";
  // leftArrow moves to the higher number: index 2 becomes 3, Ship-4. The two rightArrow clicks
  // then go 3, 2, 1 and end on Ship-2. Arrows still counting from 0 would have shown Ship-2 on the
  // first click.
  h.click("leftArrow");
  EXPECT_TRUE(h.active("Ship-4"));
  h.click("rightArrow");
  h.click("rightArrow");
  EXPECT_TRUE(h.active("Ship-2"));
}

TEST(HangarSettings, ControlModeAndSwitches) {
  HangarWorld h;
  h.open();
  h.click("SettingsButton");
  EXPECT_TRUE(h.active("Setting"));
  EXPECT_FALSE(h.active("HomePage"));
  // The rows run in one world, so the order counts. The last one sends a value that is no control
  // mode, and Control must keep the 1 that Tilt left.
  const std::pair<const char*, int> cases[] = {{"Tilt", 1}, {"Touch", 0}, {"Tilt", 1}, {"Sound", 1}};
  for (auto [value, control] : cases) {
    h.splash().SettingBoolSound(value);
    EXPECT_EQ(h.prefs().getInt("Control"), control) << value;
  }
  auto* hub = h.world->instance<hover_race::SoundManager>();
  ASSERT_NE(hub, nullptr);
  // The two switches are independent: turning the sound off silences the click source, while the
  // music stays at 1 until its own switch is used.
  h.object("SoundOnOff").getComponent<engine::Toggle>()->userSet(false);
  EXPECT_FLOAT_EQ(hub->buttonClick->volume, 0);
  EXPECT_FLOAT_EQ(hub->backGroundSound->volume, 1);
  EXPECT_EQ(h.spriteOf("SoundOnOff"), "Switch Off");
  h.object("MusicOnOff").getComponent<engine::Toggle>()->userSet(false);
  EXPECT_FLOAT_EQ(hub->backGroundSound->volume, 0);
  h.object("SoundOnOff").getComponent<engine::Toggle>()->userSet(true);
  EXPECT_FLOAT_EQ(hub->buttonClick->volume, 1);
  EXPECT_EQ(h.spriteOf("SoundOnOff"), "Switch On");
  h.click("CloseSettings");
  EXPECT_TRUE(h.active("HomePage"));
  // Not stored: the next start begins at full volume from the scene's switches.
  EXPECT_FALSE(h.prefs().hasKey("Sound"));
}

// The hub outlives the hangar with whatever volumes its switches left. Whatever was switched
// off, the next start shows both switches on and plays at full volume, back through "loading"
// (the race's way home) as after a plain reload.
TEST(HangarSettings, EveryStartIsAtFullVolumeWithBothSwitchesOn) {
  // The pair with both switches on is left out, since it turns nothing off.
  const std::pair<bool, bool> offs[] = {{false, true}, {true, false}, {false, false}};
  for (auto [soundOn, musicOn] : offs) {
    HangarWorld h;
    h.open();
    h.click("SettingsButton");
    h.object("SoundOnOff").getComponent<engine::Toggle>()->userSet(soundOn);
    h.object("MusicOnOff").getComponent<engine::Toggle>()->userSet(musicOn);
    auto* hub = h.world->instance<hover_race::SoundManager>();
    ASSERT_NE(hub, nullptr);
    // The switch must have worked before the restart. Without this, a full volume afterwards would
    // prove nothing.
    ASSERT_FLOAT_EQ(hub->buttonClick->volume, soundOn ? 1.0f : 0.0f);
    for (const char* via : {"Hangar", "loading"}) {
      SCOPED_TRACE(via);
      // The open below is already the direct way back, so only "loading" needs a scene loaded
      // first, with two frames to run in it.
      if (std::string(via) != "Hangar") {
        h.world->loadSceneNow(via);
        h.world->runFrames(2);
      }
      h.open();
      // The same address shows that the hub survived the scene change. It also keeps the pointer
      // taken before the loop valid for the checks that follow.
      ASSERT_EQ(h.world->instance<hover_race::SoundManager>(), hub) << "the same hub";
      for (const char* name : {"SoundOnOff", "MusicOnOff"}) {
        EXPECT_TRUE(h.object(name).getComponent<engine::Toggle>()->isOn()) << name;
        EXPECT_EQ(h.spriteOf(name), "Switch On") << name;
      }
      EXPECT_FLOAT_EQ(hub->buttonClick->volume, 1);
      EXPECT_FLOAT_EQ(hub->backGroundSound->volume, 1);
      EXPECT_FALSE(hub->backGroundSound->mute);
      // What is heard agrees: a click is heard at full volume.
      h.world->audio().clearPlays();
      h.click("SettingsButton");
      const auto& plays = h.world->audio().plays();
      // Plays are matched by the game object they came from, so music or another sound in the list
      // cannot pass for the click.
      const auto click = std::find_if(plays.begin(), plays.end(), [&](const engine::PlayRecord& p) {
        return p.source.get() == &hub->buttonClick->gameObject();
      });
      // This has to stop the test when no click was recorded, because the next line reads through
      // the iterator.
      ASSERT_NE(click, plays.end());
      EXPECT_FLOAT_EQ(click->volume, 1);
      h.click("CloseSettings");
    }
  }
}

TEST(HangarQuit, BackKeyOnAndroidAsksAndNoReturnsHome) {
  HangarWorld h;
  h.world->app().setPlatform(engine::RuntimePlatform::Android);
  h.open();
  // The scripted key press is only seen when a frame runs, hence the single frame after it.
  h.world->input().scripted().pressBack();
  h.world->runFrame();
  EXPECT_TRUE(h.active("quit"));
  EXPECT_FALSE(h.active("HomePage"));
  h.click("QuitNo");
  EXPECT_FALSE(h.active("quit"));
  EXPECT_TRUE(h.active("HomePage"));
  h.click("QuitYes");
  EXPECT_FALSE(h.world->quitRequested()) << "the dialog is hidden: its button takes no click";
  // Calling the handler directly goes past the hidden button, so the quit request itself can be
  // checked.
  h.splash().QuitYes();
  EXPECT_TRUE(h.world->app().quitRequested());
}

TEST(PilotName, IsCleanedBeforeItIsStored) {
  // Outer blanks and angle brackets go, a tab becomes a space, and at most 16 characters stay. The
  // limit counts characters, not bytes: Å takes two bytes in UTF-8, yet 16 of them are kept. The
  // last row shows that trimming also follows the cut: 15 letters and a space fill the 16 places,
  // and the space is then dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"Nova", "Nova"},
      {"N", "N"},
      {"   ", ""},
      {"", ""},
      {"  Nova  ", "Nova"},
      {"<b>Ace</b>", "bAce/b"},
      {"<>", ""},
      {"Ann\tLee", "Ann Lee"},
      {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOP"},
      {"ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ", "ÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅÅ"},
      {"abcdefghijklmno   z", "abcdefghijklmno"},
  };
  for (auto [typed, stored] : cases) EXPECT_EQ(core::cleanPlayerName(typed), stored) << typed;
}

// The go-button asks for a name once a ship is owned. NoticeShowFirstTime is the marker that the
// name is settled, so it must stay 0 after a refusal, or later presses would skip the question.
TEST(PilotName, ABlankIsRefusedAndTheMarkerWaitsForAValidName) {
  HangarWorld h;
  h.open();
  h.startGame();
  h.click("PurchaseShip");
  h.click("ConfirmPurchaseButton");
  h.click("SpaceSelectCarrier");
  EXPECT_TRUE(h.active("username"));
  EXPECT_FALSE(h.active("select_selected"));
  auto* field = h.object("userNameInput").getComponent<engine::InputField>();
  // Without its brackets and blanks this input is empty, so it is refused like an empty field.
  field->userType("  <> ");
  h.click("NameOk");
  EXPECT_TRUE(h.active("username"));
  EXPECT_EQ(h.text("userNamePlaceholder"), "Enter Valid Name");
  EXPECT_EQ(h.prefs().getString("UserName"), "");
  EXPECT_EQ(h.prefs().getInt("NoticeShowFirstTime"), 0);

  // Leaving with the panel open: the next start asks again instead of racing without a name.
  h.open();
  // The ship bought above is still owned after reopening, so the go-button can be pressed without
  // another purchase.
  h.startGame();
  h.click("SpaceSelectCarrier");
  EXPECT_TRUE(h.active("username"));
  EXPECT_FALSE(h.active("LevelSelect"));

  // The field is looked up again because the hangar has been opened anew since the first lookup.
  field = h.object("userNameInput").getComponent<engine::InputField>();
  field->userType("Q");
  h.click("NameOk");
  EXPECT_EQ(h.prefs().getString("UserName"), "Q");
  EXPECT_EQ(h.prefs().getInt("NoticeShowFirstTime"), 100);
  EXPECT_FALSE(h.active("username"));
  // The notice comes about one second after the name is accepted: not yet at 0.9 s, but there at
  // 1.1 s.
  h.world->runSeconds(0.9f);
  EXPECT_FALSE(h.active("Notice"));
  h.world->runSeconds(0.2f);
  EXPECT_TRUE(h.active("Notice"));
  h.click("NoticeOk");
  EXPECT_FALSE(h.active("Notice"));
  EXPECT_TRUE(h.active("LevelSelect")) << "the go-button proceeds once the name is in";
}

// The hub is kept across scenes, so reopening the hangar must neither replace it nor subscribe it
// a second time. A second subscription would play the click twice for one press, which the play
// counts at the end would show.
TEST(HangarHub, TheHangarMakesTheOnlyHubAndUnmutesTheMenuMusic) {
  HangarWorld h;
  h.open();
  auto* hub = h.world->instance<hover_race::SoundManager>();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->gameObject().keptAcrossScenes());
  hub->backGroundSound->mute = true;  // what the race's companion does
  h.open();
  h.open();
  EXPECT_EQ(h.world->instance<hover_race::SoundManager>(), hub);
  EXPECT_EQ(hover_race::soundEvents(*h.world).ButtonsoundListener.subscriberCount(), 1);
  EXPECT_FALSE(hub->backGroundSound->mute);
  h.world->audio().clearPlays();
  h.startGame();
  EXPECT_EQ(h.world->audio().countPlays("#buttonClick", "Click"), 1);
  EXPECT_EQ(h.world->audio().countPlays("#buttonClick", "Swipe"), 1) << "the ship change";
}

}  // namespace
