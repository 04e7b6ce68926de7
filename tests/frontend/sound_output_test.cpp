/*
 * Checks what the window should sound for the state of a world: one-off tones, steady hums, tyre
 * squeals, crash thuds and music. The tests build a world, put its sources or cars into a known
 * state, then ask the frontend functions what is to be heard and compare voice, pitch and volume.
 * Tones and impacts are events, so the caller keeps a running count that each call moves past what
 * it has handed out. Hums and squeals are read afresh from the current state on each call, so a
 * change to a source shows at once without running a frame.
 */
#include "frontend/sound_output.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/world.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/vehicle/vehicle_builder.hpp"
#include "kits/vehicle/vehicle_controller.hpp"
#include "missions/level/over_collision.hpp"
#include "scenes/career/career_templates.hpp"
#include "scenes/scenes.hpp"

namespace {

// Makes an object with one audio source and hands back a reference to it. The source is left
// stopped, so a test must call play() itself, and the reference is good only as long as the world
// that holds the object.
engine::AudioSource& source(engine::World& world, const char* name, const char* clip, bool loop) {
  auto& s = world.createObject(name).addComponent<engine::AudioSource>();
  s.clip = {clip, 1};
  s.loop = loop;
  return s;
}

TEST(SoundOutput, EachNewPlayIsOneToneAtTheVolumeItWasHeard) {
  engine::World world;
  auto& click = source(world, "Click", "Click", false);
  auto& muted = source(world, "Muted", "Nitro", false);
  muted.mute = true;
  world.runFrame();
  // Passed to every newTones call and updated by it; a fresh counter each time would sound the old
  // plays again.
  std::size_t seen = 0;
  world.audio().setListenerVolume(0.5f);
  click.play();
  muted.play();
  // A one-shot's own volume multiplies with the listener's: 0.5 * 0.5 gives the 0.25 expected
  // below, while the plain click at full source volume comes out at 0.5.
  click.playOneShot({"Wall Hit", 0.5f}, 0.5f);
  const auto tones = frontend::newTones(world, seen);
  ASSERT_EQ(tones.size(), 2u);  // the muted play is silent
  EXPECT_EQ(tones[0],
            (frontend::ToneRequest{frontend::ToneSynth::frequencyOf("Click"), 0.5f, frontend::Cue::Click}));
  EXPECT_EQ(tones[1], (frontend::ToneRequest{frontend::ToneSynth::frequencyOf("Wall Hit"), 0.25f,
                                             frontend::Cue::Impact}));
  // Plays already sounded are not sounded again; a cleared record starts over.
  EXPECT_TRUE(frontend::newTones(world, seen).empty());
  // The counter is deliberately not reset here. It still stands past the end of the emptied
  // record, and newTones has to cope with that or the next click would be lost.
  world.audio().clearPlays();
  click.play();
  EXPECT_EQ(frontend::newTones(world, seen).size(), 1u);
}

TEST(SoundOutput, LoopingSourcesHumAtTheirPitchAndVolumeWhilePlaying) {
  engine::World world;
  auto& engineHum = source(world, "Ship", "Ship Engine", true);
  auto& quiet = source(world, "Quiet", "Rain", true);
  quiet.volume = 0;
  world.runFrame();
  engineHum.volume = 0.8f;
  engineHum.pitch = 2;
  engineHum.play();
  quiet.play();
  std::size_t seen = 0;
  // A looping source's play must not come out as a tone as well, or the loop would be heard twice
  // at its start.
  EXPECT_TRUE(frontend::newTones(world, seen).empty());  // heard as the hum
  auto hums = frontend::humsOf(world);
  ASSERT_EQ(hums.size(), 1u);
  const frontend::Hum hum = hums.begin()->second;
  EXPECT_EQ(hum.voice, frontend::Voice::Engine);
  EXPECT_FLOAT_EQ(hum.frequency, 2 * frontend::kEngineIdleHz);  // revved to twice its idle
  EXPECT_FLOAT_EQ(hum.volume, 0.8f);
  // The engine value the games set moves pitch and volume together with it.
  engineHum.pitch = 0.5f;
  engineHum.volume = 0.2f;
  // No frame runs between the change and this check: the hum follows the source's fields directly.
  EXPECT_FLOAT_EQ(frontend::humsOf(world).begin()->second.frequency, 0.5f * frontend::kEngineIdleHz);
  EXPECT_FLOAT_EQ(frontend::humsOf(world).begin()->second.volume, 0.2f);
  // Any other loop hums an octave below its clip's note, as a pure tone.
  quiet.volume = 1;
  hums = frontend::humsOf(world);
  ASSERT_EQ(hums.size(), 2u);
  // The order of the map's keys is not something to rely on, so the second hum is picked out by
  // its voice.
  for (const auto& [key, h] : hums) {
    if (h.voice != frontend::Voice::Engine) {
      EXPECT_EQ(h.voice, frontend::Voice::Tone);
      EXPECT_FLOAT_EQ(h.frequency, 0.5f * frontend::ToneSynth::frequencyOf("Rain"));
    }
  }
  // Silences the second loop again, so that the checks below depend on the engine source alone.
  quiet.volume = 0;
  world.audio().setListenerVolume(0);
  EXPECT_TRUE(frontend::humsOf(world).empty());
  world.audio().setListenerVolume(1);
  engineHum.stop();
  EXPECT_TRUE(frontend::humsOf(world).empty());
}

// A missions car on flat ground with its engine source, and a camera watching it.
struct CarOnGround {
  // The ground box is 1 m thick and centred at -0.5, so its top lies at y = 0. The car starts 0.8
  // m above that and needs the two seconds at the end to drop and come to rest.
  CarOnGround() {
    world.createObject("ground").addComponent<engine::BoxCollider>(
        engine::BoxColliderDef{.center = {0, -0.5f, 0}, .size = {2000, 1, 2000}});
    world.prefs().setInt("CAR_1_ENGINE", 3000);
    world.prefs().setInt("CAR_1_SPEED", 200);
    engine::GameObject& root = kits::vehicle::buildVehicle(world, {.position = {0, 0.8f, 0}});
    car = root.getComponent<kits::vehicle::VehicleController>();
    engineSource = &source(world, "Engine", "Car Engine", true);
    // Ties the source to the car; the squeal tests mute or disable this source to silence the
    // tyres.
    car->engineSound = engine::Ref(engineSource);
    camera = &world.createObject("Main Camera");
    camera->setTag(engine::tags::MainCamera);
    camera->addComponent<engine::Camera>();
    world.runSeconds(2);  // settled on its wheels
  }
  // Drives flat out, then turns hard on the hand brake until the car drifts; false if it never does.
  bool driftNow() {
    car->setAutopilot(kits::vehicle::DriverInput{.throttle = 1});
    world.runSeconds(6);
    car->setAutopilot(kits::vehicle::DriverInput{.throttle = 0.5f, .steer = 1, .handbrake = true});
    // Returns on the first drifting frame, so the car is still sliding when the caller looks. The
    // limit of 120 frames turns a car that never drifts into a failed test instead of an endless
    // loop.
    for (int i = 0; i < 120; ++i) {
      world.runFrame();
      if (car->drifting()) return true;
    }
    return false;
  }
  // Sets the camera 2 m up and the given distance back along the world's z axis, whichever way the
  // car faces. It does not follow the car, so call it again after the car has moved.
  void cameraAt(float metres) {
    camera->transform().setPosition(car->transform().position() + engine::Vec3{0, 2, -metres});
  }
  // The world owns the objects that the three pointers below lead to; they must not be used beyond
  // its life.
  engine::World world;
  kits::vehicle::VehicleController* car = nullptr;
  engine::AudioSource* engineSource = nullptr;
  engine::GameObject* camera = nullptr;
};

TEST(SoundOutput, ACarSquealsWhileItSlidesAsLoudAsItsEngineSourceLetsThrough) {
  CarOnGround t;
  t.car->setAutopilot(kits::vehicle::DriverInput{.throttle = 1});
  t.world.runSeconds(3);
  t.cameraAt(6);
  EXPECT_TRUE(frontend::squealsOf(t.world).empty());  // gripping in a straight line: silent
  ASSERT_TRUE(t.driftNow());
  // The car has driven far from the camera during driftNow, and distance lowers the volume, so the
  // camera is brought back before measuring.
  t.cameraAt(6);
  const auto squeals = frontend::squealsOf(t.world);
  ASSERT_EQ(squeals.size(), 1u);
  const frontend::Hum near = squeals.begin()->second;
  EXPECT_EQ(near.voice, frontend::Voice::Squeal);
  EXPECT_GE(near.frequency, frontend::kSquealLowHz);
  EXPECT_LE(near.frequency, frontend::kSquealHighHz);
  EXPECT_GT(near.volume, 0.2f);
  // Far from the camera it fades; the listener volume scales it; the car's sound switch (its
  // engine source muted) silences it.
  t.cameraAt(80);
  ASSERT_EQ(frontend::squealsOf(t.world).size(), 1u);
  EXPECT_LT(frontend::squealsOf(t.world).begin()->second.volume, near.volume * 0.2f);
  t.cameraAt(6);
  t.world.audio().setListenerVolume(0.5f);
  // No frame has run since the near volume was taken, so it is the same slide from the same
  // distance and only the listener volume differs.
  EXPECT_NEAR(frontend::squealsOf(t.world).begin()->second.volume, near.volume * 0.5f, 1e-4f);
  t.world.audio().setListenerVolume(1);
  t.engineSource->mute = true;
  EXPECT_TRUE(frontend::squealsOf(t.world).empty());
  t.engineSource->mute = false;
  // Unmuted first, so that the silence can come only from the source being disabled.
  t.engineSource->setEnabled(false);
  EXPECT_TRUE(frontend::squealsOf(t.world).empty());
}

TEST(SoundOutput, ACareerCarsLockedWheelsSquealAndItsSoundSwitchSilencesThem) {
  engine::World world;
  scenes::registerAll(world);
  world.createObject("ground").addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, -0.5f, 0}, .size = {2000, 1, 2000}});
  engine::GameObject* root = world.instantiate(scenes::career::playerCarTemplate(0), {0, 1, 0});
  ASSERT_NE(root, nullptr);
  auto* car = root->getComponent<kits::racing::CarController>();
  ASSERT_NE(car, nullptr);
  car->canControl = true;
  engine::ScriptedInput& input = world.input().scripted();
  input.setAxis("Vertical", 1);
  world.runSeconds(5);
  EXPECT_TRUE(frontend::squealsOf(world).empty());  // flat out in a straight line: no squeal
  input.pressButton("Brake");                       // the hand brake locks the rear wheels
  std::size_t heard = 0;
  // Stops at the first frame with a squeal, because the car may slow down and fall silent again if
  // the run goes on.
  for (int i = 0; i < 120 && !heard; ++i) {
    world.runFrame();
    heard = frontend::squealsOf(world).size();
  }
  ASSERT_EQ(heard, 1u);
  // The race's sound switch turns the car's sources off.
  car->engineAudio->setEnabled(false);
  // Checked without another frame, so the silence comes from the switch and not from the slide
  // having ended.
  EXPECT_TRUE(frontend::squealsOf(world).empty());
}

TEST(SoundOutput, ACrashIntoAnObstacleThudsOnceAndNotWhileTheCarsSoundIsOff) {
  CarOnGround t;
  auto& obstacle = t.world.createObject("Hammer").addComponent<missions::Over_Collision>();
  engine::Collider& body = *t.car->gameObject().getComponent<engine::BoxCollider>();
  int seen = 0;
  // Nothing has been hit yet, so the first call must return nothing.
  EXPECT_TRUE(frontend::newImpacts(t.world, seen).empty());
  // The trigger is called by hand with the car's own collider, so the test needs no real
  // collision.
  obstacle.onTriggerEnter(body);
  auto thuds = frontend::newImpacts(t.world, seen);
  ASSERT_EQ(thuds.size(), 1u);
  EXPECT_EQ(thuds[0].cue, frontend::Cue::Impact);
  EXPECT_GT(thuds[0].volume, 0.5f);
  EXPECT_TRUE(frontend::newImpacts(t.world, seen).empty());  // heard once
  t.world.runSeconds(1);
  t.engineSource->mute = true;
  obstacle.onTriggerEnter(body);
  // Proves that the second hit did register, so the silence below is due to the muted source and
  // not to a missed crash.
  EXPECT_EQ(obstacle.hits(), 2);
  EXPECT_TRUE(frontend::newImpacts(t.world, seen).empty());
}

TEST(SoundOutput, MusicPlaysTheGamesLoopQuietlyAndFollowsItsSwitches) {
  engine::World world;
  // An empty scene is enough here: the music's style follows from the name of the loaded scene.
  world.sceneRegistry().add("CareerMenu", [](engine::World&) {});
  ASSERT_TRUE(world.loadSceneNow("CareerMenu"));
  auto& music = source(world, "Music", "Career Menu Theme", true);
  music.volume = 0.5f;
  world.runFrame();
  music.play();
  auto hums = frontend::humsOf(world);
  ASSERT_EQ(hums.size(), 1u);
  const frontend::Hum hum = hums.begin()->second;
  EXPECT_EQ(hum.voice, frontend::Voice::Music);
  EXPECT_EQ(hum.style, frontend::MusicStyle::Career);
  EXPECT_FLOAT_EQ(hum.volume, 0.5f * frontend::kMusicGain);  // under the effects
  // A quarter of the clip's note is two octaves down, one lower than the other loops hum.
  EXPECT_FLOAT_EQ(hum.frequency, 0.25f * frontend::ToneSynth::frequencyOf("Career Menu Theme"));
  // The master volume does not reach music that ignores it; muting and a zero volume silence it.
  music.ignoreListenerVolume = true;
  world.audio().setListenerVolume(0);
  EXPECT_EQ(frontend::humsOf(world).size(), 1u);
  // With the master volume still at zero, dropping the flag alone must silence the music.
  music.ignoreListenerVolume = false;
  EXPECT_TRUE(frontend::humsOf(world).empty());
  // Restored so that the mute is the only thing left to silence it.
  world.audio().setListenerVolume(1);
  music.mute = true;
  EXPECT_TRUE(frontend::humsOf(world).empty());
}

// The hangar's own music switch, clicked as a player does, silences its generated loop; the
// sound switch leaves the music alone.
TEST(SoundOutput, TheHangarsMusicSwitchSilencesItsLoop) {
  engine::World world;
  scenes::registerAll(world);
  std::ostringstream out;
  engine::scenario::Driver driver(world, out);
  scenes::addScenarioVerbs(driver);
  // The assertion returns from this lambda only: a failed script marks the test as failed, but the
  // steps after it still run.
  const auto run = [&](const std::string& script) {
    const auto result = driver.runScript(script, "hangar.scn");
    ASSERT_TRUE(result) << result.message;
  };
  // Counts only loops that are both music and in the space style, so engine hums or another game's
  // tune do not hide a missing one.
  const auto music = [&] {
    int loops = 0;
    for (const auto& [key, hum] : frontend::humsOf(world))
      loops += hum.voice == frontend::Voice::Music && hum.style == frontend::MusicStyle::Space;
    return loops;
  };
  run("scene Hangar\nframes 5\nclick #SettingsButton\nframes 2\n");
  EXPECT_EQ(music(), 1);
  run("toggle #SoundOnOff off\nframes 2\n");
  EXPECT_EQ(music(), 1);
  run("toggle #MusicOnOff off\nframes 2\n");
  EXPECT_EQ(music(), 0);
  run("toggle #MusicOnOff on\nframes 2\n");
  EXPECT_EQ(music(), 1);
}

// Names are matched with their case: "loading" belongs to the space game and "Loading" to the
// missions game, so a lookup that ignored case would give one of them the wrong music.
TEST(SoundOutput, EachScenePlaysItsOwnGamesMusic) {
  using frontend::MusicStyle;
  for (const auto& [scene, style] :
       std::vector<std::pair<const char*, MusicStyle>>{{"Hangar", MusicStyle::Space},
                                                       {"Marcury", MusicStyle::Space},
                                                       {"Jupiter1", MusicStyle::Space},
                                                       {"loading", MusicStyle::Space},
                                                       {"CareerMenu", MusicStyle::Career},
                                                       {"LoadingCar", MusicStyle::Career},
                                                       {"Level12", MusicStyle::Career},
                                                       {"Splash", MusicStyle::Missions},
                                                       {"Loading", MusicStyle::Missions},
                                                       {"PlayArea_Final", MusicStyle::Missions}})
    EXPECT_EQ(frontend::musicStyleOf(scene), style) << scene;
}

}  // namespace
