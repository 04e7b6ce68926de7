// The ship's look and sound (exhaust lights, flames, trails, engine, wall sparks, pickup
// flashes), its labels, and the scene decorations.
#include <gtest/gtest.h>

#include <cmath>

#include "core/layers.hpp"
#include "engine/input/input.hpp"
#include "engine/math.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "hover_race/effects/destroy_particle.hpp"
#include "hover_race/effects/emissive_oscillator.hpp"
#include "hover_race/effects/particle_destruction.hpp"
#include "hover_race/effects/runner.hpp"
#include "hover_race/effects/ship_ui.hpp"
#include "hover_race/effects/sky_line_manager.hpp"
#include "hover_race/effects/sky_rotation.hpp"
#include "hover_race/effects/vehicle_avfx.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "tests/hover_race/race_world.hpp"

namespace hover_race {
namespace {

using testing::RaceOptions;
using testing::RaceWorld;

// Builds the paths from the race's selected ship, so it serves either model, and returns the
// lights in index order because the Ship-4 test tells them apart by position.
std::vector<engine::Light*> lightsOf(RaceWorld& race) {
  std::vector<engine::Light*> out;
  for (int i = 0; i < 3; ++i)
    out.push_back(race.object(race.options.selectedShip + "/ExhaustLight" + std::to_string(i))
                      .getComponent<engine::Light>());
  return out;
}

// The model is read without running a frame, so it has to be settled while the race is being
// built.
TEST(ShipEffects, ModelComesFromTheObjectName) {
  for (const char* name : {"Ship-1", "Ship-4"}) {
    RaceWorld race(RaceOptions{.selectedShip = name});
    const auto* fx = race.playerShip->getComponent<VehicleAVFX>();
    EXPECT_EQ(fx->spaceship, std::string(name) == "Ship-1" ? SpaceShip::ship1 : SpaceShip::ship4);
  }
}

TEST(ShipEffects, ExhaustGlowsWithThrottleAndTurnsToTheBrakeColour) {
  RaceWorld race;
  // The start intensity is captured from the scene's lights before the effects begin to drive
  // them. It is the full value that throttle scales: 0.5 x 2.5 = 1.25 below.
  race.world.runFrame();
  const auto* fx = race.playerShip->getComponent<VehicleAVFX>();
  EXPECT_FLOAT_EQ(fx->lightStartIntensity, 2.5f);
  race.startRace();
  for (engine::Light* light : lightsOf(race)) EXPECT_FLOAT_EQ(light->intensity, 0) << "dark at zero throttle";

  race.world.input().scripted().setAxis("Vertical", 0.5f);
  race.runGameSeconds(0.1f);
  for (engine::Light* light : lightsOf(race)) {
    EXPECT_FLOAT_EQ(light->intensity, 1.25f);
    EXPECT_EQ(light->color, fx->thrustColor);
  }
  // The throttle axis is still at 0.5 here, so the brake has to win over it: the lights go to the
  // full 2.5 instead of the 1.25 that throttle would give.
  race.world.input().scripted().pressButton("Brake");
  race.runGameSeconds(0.1f);
  for (engine::Light* light : lightsOf(race)) {
    EXPECT_FLOAT_EQ(light->intensity, 2.5f);
    EXPECT_EQ(light->color, fx->brakeColor);
  }
}

// This model drives only the first two of its three lights. Forward throttle leaves them dark, and
// a negative axis counts as braking, giving the full 2.5 although the axis is only at -0.5.
TEST(ShipEffects, ShipFourLightsOnlyInTheBrakeColour) {
  RaceWorld race(RaceOptions{.selectedShip = "Ship-4"});
  race.startRace();
  race.world.input().scripted().setAxis("Vertical", 1);
  race.runGameSeconds(0.1f);
  EXPECT_FLOAT_EQ(lightsOf(race)[0]->intensity, 0) << "stays off while thrusting";
  EXPECT_FLOAT_EQ(lightsOf(race)[1]->intensity, 0);
  race.world.input().scripted().setAxis("Vertical", -0.5f);
  race.runGameSeconds(0.1f);
  const auto lights = lightsOf(race);
  EXPECT_FLOAT_EQ(lights[0]->intensity, 2.5f) << "ship4 reads its start intensity from its second light";
  EXPECT_EQ(lights[1]->color, engine::Color::red);
  EXPECT_FLOAT_EQ(lights[2]->intensity, 2.5f)
      << "the third light is not the model's: left as the scene set it";
}

TEST(ShipEffects, EngineSoundFollowsTheSpeed) {
  struct Case {
    float speed, volume, pitch;
  };
  // Volume and pitch rise in a straight line up to speed 100 and then hold. At 50, half way,
  // volume is half of 0.6, or 0.3, and pitch is 0.3 + 0.5 x 0.5 = 0.55. The row at 180 checks the
  // cap.
  for (const Case& c :
       {Case{0, 0, 0.3f}, Case{50, 0.3f, 0.55f}, Case{100, 0.6f, 0.8f}, Case{180, 0.6f, 0.8f}}) {
    RaceWorld race;
    race.world.setFrameTime(race.world.time().fixedDeltaTime());
    race.runGameSeconds(0.1f);
    // The speed is forced just before a single frame of one physics step, so the ship has hardly
    // changed speed when the sound is read. The 0.02 tolerance takes up the rest.
    race.playerShip->getComponent<engine::Rigidbody>()->setVelocity({0, 0, c.speed});
    race.world.runFrame();
    const auto* engine = race.playerShip->getComponent<engine::AudioSource>();
    EXPECT_NEAR(engine->volume, c.volume, 0.02f) << "speed " << c.speed;
    EXPECT_NEAR(engine->pitch, c.pitch, 0.02f) << "speed " << c.speed;
  }
}

TEST(ShipEffects, FlamesTrailsAndNitroLife) {
  RaceWorld race;
  // Nitro needs something in stock, or the press would leave the flame at its normal 0.1.
  race.world.prefs().setInt("useNitro", 1);
  race.startRace();
  auto* flame = race.object("Ship-1/Thruster2").getComponent<engine::ParticleSystem>();
  EXPECT_FLOAT_EQ(flame->startLifetime, 0.1f);
  race.gm->Nitro();
  race.world.runFrame();
  EXPECT_FLOAT_EQ(flame->startLifetime, 0.3f);

  EXPECT_FALSE(race.active("Ship-1/LightTrails"));
  // Nitro has raised the drive force, so it is zeroed here to let the trails answer to the
  // velocity set below rather than to thrust.
  race.ship->forwardSpeed = 0;
  race.world.setFrameTime(race.world.time().fixedDeltaTime());
  race.playerShip->getComponent<engine::Rigidbody>()->setVelocity(race.playerShip->transform().forward() *
                                                                  30.0f);
  // Two frames are run so that the ship's speed reading and the trails that depend on it have both
  // caught up, whichever of them updates first.
  race.world.runFrame();
  race.world.runFrame();
  EXPECT_GT(race.ship->speed, 20);
  EXPECT_TRUE(race.active("Ship-1/LightTrails"));
}

// The layer, not the presence of a collider, marks a wall: the kerb has a box collider as well but
// must give no sparks. Contacts are fed in by hand, so the spark position can be compared exactly.
TEST(ShipEffects, WallGrindSparksAtTheContactWhileTouching) {
  RaceWorld race;
  race.world.runFrame();
  auto* fx = race.playerShip->getComponent<VehicleAVFX>();
  engine::GameObject& wall = race.world.createObject("Wall");
  wall.setLayer(core::layers::Wall);
  wall.addComponent<engine::BoxCollider>();
  engine::GameObject& ground = race.world.createObject("Kerb");
  ground.addComponent<engine::BoxCollider>();
  EXPECT_FALSE(fx->wallGrind->isPlaying());
  fx->onCollisionStay(RaceWorld::collisionWith(ground, {1, 1, 1}, engine::kUp));
  EXPECT_FALSE(fx->wallGrind->isPlaying());
  fx->onCollisionStay(RaceWorld::collisionWith(wall, {2, 1.5f, 3}, engine::kRight));
  EXPECT_TRUE(fx->wallGrind->isPlaying());
  EXPECT_EQ(fx->wallGrind->transform().position(), engine::Vec3(2, 1.5f, 3));
  // A separating collision is built with no contact points, only the other object, so the exit
  // handler must recognise the wall without reading a contact.
  engine::Collision apart;
  apart.gameObject = &wall;
  fx->onCollisionExit(apart);
  EXPECT_FALSE(fx->wallGrind->isPlaying());
}

TEST(ShipEffects, PickupFlashHidesTwoSecondsAfterTheFirstShow) {
  RaceWorld race;
  race.world.runFrame();
  auto* fx = race.playerShip->getComponent<VehicleAVFX>();
  fx->OnGem(0);
  EXPECT_TRUE(race.active("Ship-1/Gem"));
  EXPECT_FALSE(race.active("Ship-1/Lightening"));
  // The second show comes at 1.5 s and the check at 2.1 s. A timer restarted by the second show
  // would keep the flash up until 3.5 s, so finding it hidden proves that the first timer is left
  // to run.
  race.runGameSeconds(1.5f);
  fx->OnGem(0);
  race.runGameSeconds(0.6f);
  EXPECT_FALSE(race.active("Ship-1/Gem")) << "the first flash's timer hides it";
  // Index 0 shows the gem flash, and index 3 shows the lightening one. It must still work after an
  // earlier flash has been hidden.
  fx->OnGem(3);
  EXPECT_TRUE(race.active("Ship-1/Lightening"));
}

// The cut is towards zero, not downwards, so -3.7 reads -3 and not -4. A lap beyond the total
// leaves the label as it was, at 3/3.
TEST(ShipLabels, SpeedIsCutAndLapsPastTheLastAreNotShown) {
  RaceWorld race;
  ShipUI& ui = *race.object("UI/ShipUI").getComponent<ShipUI>();
  ui.SetSpeedDisplay(42.9f);
  EXPECT_EQ(race.text("UI/ShipUI/currentSpeedText").text, "42");
  ui.SetSpeedDisplay(-3.7f);
  EXPECT_EQ(race.text("UI/ShipUI/currentSpeedText").text, "-3");
  ui.SetLapDisplay(3, 3);
  EXPECT_EQ(race.text("UI/ShipUI/currentLapText").text, "3/3");
  ui.SetLapDisplay(4, 3);
  EXPECT_EQ(race.text("UI/ShipUI/currentLapText").text, "3/3");
}

TEST(ShipLabels, ControllerShowsTheAbsoluteSpeedAndTheWarpAboveFifty) {
  RaceWorld race;
  race.world.setFrameTime(race.world.time().fixedDeltaTime());
  race.runGameSeconds(0.1f);
  auto* body = race.playerShip->getComponent<engine::Rigidbody>();
  // Driving backwards makes the signed speed negative, so both the label and the warp must go by
  // its size. The label is compared with the speed as it stands after the frame, since that need
  // not be exactly 70.
  body->setVelocity(race.playerShip->transform().forward() * -70.0f);
  race.world.runFrame();
  EXPECT_GT(std::fabs(race.ship->speed), 50);
  EXPECT_EQ(race.text("UI/ShipUI/currentSpeedText").text,
            std::to_string(static_cast<int>(std::fabs(race.ship->speed))));
  EXPECT_TRUE(race.active("UI/warpSystem"));
  body->setVelocity({0, 0, 0});
  race.world.runFrame();
  race.world.runFrame();
  EXPECT_FALSE(race.active("UI/warpSystem"));
}

TEST(ShipLabels, AFinishedShipReadsStopped) {
  // With a single lap, one completed lap ends the race.
  RaceWorld race(RaceOptions{.laps = 1});
  race.startRace();
  race.playerShip->getComponent<engine::Rigidbody>()->setVelocity(race.playerShip->transform().forward() *
                                                                  -70.0f);
  race.world.runFrame();
  // This is an assertion because the test means nothing if the label already reads 0 before the
  // finish. The speed of 70 is also above the warp's threshold of 50, so the warp has something to
  // switch off.
  ASSERT_NE(race.text("UI/ShipUI/currentSpeedText").text, "0");
  race.gm->PlayerCompletedLap();
  race.world.runFrame();
  EXPECT_EQ(race.text("UI/ShipUI/currentSpeedText").text, "0") << "not the speed it crossed the line at";
  EXPECT_FALSE(race.active("UI/warpSystem"));
}

TEST(Decorations, EmissionPulsesEveryTwoSeconds) {
  engine::World world;
  engine::GameObject& o = world.createObject("Beacon");
  auto& renderer = o.addComponent<engine::MeshRenderer>();
  o.addComponent<EmissiveOscillator>();
  // The two start at the wrong ends on purpose, so the first shade sampled replaces them and the
  // extremes come only from real frames.
  float darkest = 1, brightest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    world.runFrame();
    const float shade = renderer.material().getColor("_Emission").r;
    // The expected shade comes from the world's own clock, so it holds for any frame length. At
    // 0.5 s the sine is 1 and the shade 0, and at 1.5 s it is -1 and the shade 1, so the run has
    // to last beyond 1.5 s to see both.
    const float expected = 1 - (std::sin(world.time().time() * engine::kPi) * 0.5f + 0.5f);
    ASSERT_NEAR(shade, expected, 1e-4f) << "at " << world.time().time();
    darkest = std::min(darkest, shade);
    brightest = std::max(brightest, shade);
  }
  EXPECT_LT(darkest, 0.01f) << "black at the top of the sine";
  EXPECT_GT(brightest, 0.99f) << "white at its bottom";
}

TEST(Decorations, SkyTurnsTwoDegreesPerSecond) {
  engine::World world;
  engine::renderSettings(world).skybox = engine::makeMaterial("Sky");
  world.createObject("Sky").addComponent<Sky_Rotation>();
  world.runSeconds(3);
  world.runFrame();
  // The rotation must match the clock closely, which rules out drift from adding up frames. The
  // looser check against 6 only confirms the rate over about 3 s and leaves room for the extra
  // frame.
  EXPECT_NEAR(engine::renderSettings(world).skybox->getFloat("_Rotation"), 2 * world.time().time(), 1e-4f);
  EXPECT_NEAR(engine::renderSettings(world).skybox->getFloat("_Rotation"), 6, 0.1f);
}

TEST(Decorations, TimedEffectsRemoveThemselves) {
  engine::World world;
  engine::Ref<engine::GameObject> three(world.createObject("Sparks"));
  three->addComponent<ParticleDestruction>();
  engine::Ref<engine::GameObject> four(world.createObject("Smoke"));
  four->addComponent<DestroyParticle>();
  // The checks fall at 2.95 s, 3.05 s and 4.05 s, closely around the 3 s life of one effect and
  // just past the 4 s life of the other.
  world.runSeconds(2.95f);
  EXPECT_TRUE(three && four);
  world.runSeconds(0.1f);
  EXPECT_FALSE(three);
  EXPECT_TRUE(four);
  world.runSeconds(1.0f);
  EXPECT_FALSE(four);
}

TEST(Decorations, SkylineRecyclesItsHeadPieceAndStaysBounded) {
  engine::World world;
  // Each block is 4 wide, and the skyline spaces its pieces by that scale: three of them bring the
  // next free position to 3 x 4 = 12.
  world.addTemplate("Block", [](engine::World& w) -> engine::GameObject& {
    engine::GameObject& b = w.createObject("Block");
    b.transform().setLocalScale({4, 1, 1});
    return b;
  });
  world.createObject("Runner").addComponent<Runner>();
  auto& skyline = world.createObject("Skyline").addComponent<SkyLineManager>();
  skyline.prefab = {"Block"};
  skyline.numberOfObjects = 3;
  skyline.recycleOffset = 2;
  world.runFrame();
  // The queue holds six pieces although numberOfObjects is 3. This stops the test at once on
  // failure, since the queue's front is dereferenced at the end.
  ASSERT_EQ(skyline.objectQueue.size(), 6u);
  EXPECT_FLOAT_EQ(skyline.nextPosition.x, 12);
  world.runSeconds(10);  // the runner travels 50 units
  EXPECT_NEAR(Runner::distanceTraveled(world), 50, 0.2f);
  EXPECT_EQ(skyline.objectQueue.size(), 6u);
  int blocks = 0;
  for (const auto& o : world.objects()) blocks += o->name() == "Block";
  EXPECT_EQ(blocks, 6) << "pieces are reused, never added";
  EXPECT_GT(skyline.nextPosition.x, 50) << "the row keeps ahead of the runner";
  // The head piece may lag by recycleOffset before it is moved to the end of the row. A further 5
  // units, one second of the runner's travel, is allowed as slack.
  EXPECT_GT(skyline.objectQueue.front()->transform().localPosition().x + skyline.recycleOffset,
            Runner::distanceTraveled(world) - 5);
}

}  // namespace
}  // namespace hover_race
