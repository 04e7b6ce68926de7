// The player's input, its progress reports, the tilt chase camera and the wrong-way test.
#include <gtest/gtest.h>

#include "engine/app/app_services.hpp"
#include "engine/input/input.hpp"
#include "engine/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_settings.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_order/ship.hpp"
#include "hover_race/ship/gizmo_object.hpp"
#include "hover_race/ship/player_input.hpp"
#include "hover_race/ship/space_cam.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "tests/hover_race/race_world.hpp"

namespace hover_race {
namespace {

using testing::RaceOptions;
using testing::RaceWorld;

// The scripted axes and the brake stay set for the whole test, so the changes in the input fields
// come from the state of the race alone.
TEST(PlayerInput, AxesCountOnlyWhileTheRaceClockRuns) {
  RaceWorld race;
  PlayerInput& input = *race.playerShip->getComponent<PlayerInput>();
  race.world.input().scripted().setAxis("Vertical", 0.8f);
  race.world.input().scripted().setAxis("Horizontal", -0.4f);
  race.world.input().scripted().pressButton("Brake");
  race.world.runFrame();
  EXPECT_EQ(input.thruster, 0) << "not before the clock begins";
  race.runGameSeconds(2);
  EXPECT_EQ(input.thruster, 0) << "the clock waits for the start signal";
  race.startRace();
  EXPECT_FLOAT_EQ(input.thruster, 0.8f) << "once the clock has begun";
  EXPECT_FLOAT_EQ(input.rudder, -0.4f);
  EXPECT_TRUE(input.isBraking);
  // The flag is set directly, without finishing a lap. The fields must drop to zero instead of
  // keeping their last values, or the ship would go on steering and thrusting after the end.
  race.gm->isGameOver = true;
  race.world.runFrame();
  EXPECT_EQ(input.thruster, 0);
  EXPECT_EQ(input.rudder, 0);
  EXPECT_FALSE(input.isBraking);
}

TEST(PlayerInput, CancelQuitsOutsideTheEditor) {
  // The same key press runs on both platforms. In the editor no quit may be requested, so the
  // platform is set before the frame that reads the key.
  for (auto platform : {engine::RuntimePlatform::Android, engine::RuntimePlatform::LinuxEditor}) {
    RaceWorld race;
    race.world.app().setPlatform(platform);
    race.world.input().scripted().pressBack();
    race.world.runFrame();
    EXPECT_EQ(race.world.quitRequested(), platform == engine::RuntimePlatform::Android);
  }
}

// There is one slot per lap and one more, so 2 laps give 3 slots. The lap counter is the index and
// reaches 2 after the last lap; without the extra slot that write would run past the end of the
// vector.
TEST(PlayerInput, RankHasRoomForTheLapAfterTheLast) {
  RaceWorld race(RaceOptions{.laps = 2});
  race.startRace();
  PlayerInput& input = *race.playerShip->getComponent<PlayerInput>();
  ASSERT_EQ(input.rank.size(), 3u);
  Ship& ship = race.playerTracker();
  ship.currentLap = 2;
  ship.currentWayPoint = 4;
  input.GetRank();
  EXPECT_EQ(input.rank[2], 4);
  race.gm->isGameOver = true;
  ship.currentWayPoint = 5;
  // GetRank is not called by hand this time. The new value 5 has to arrive through the regular
  // reports, which must therefore not stop at game over.
  race.runGameSeconds(1.1f);
  EXPECT_EQ(input.rank[2], 5) << "reports go on after the race";
}

class TiltCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject& rig = race.world.createObject("SpaceCam");
    rig.transform().setPosition({0, 10, -20});
    camera = &rig.addComponent<engine::Camera>();
    cam = &rig.addComponent<SpaceCam>();
  }
  // Control 1 selects tilt, the mode in which SpaceCam moves; with control 0 it stays where it was
  // placed. The world is a member, so it exists before SetUp adds the camera to it.
  RaceWorld race{RaceOptions{.control = 1}};
  engine::Camera* camera = nullptr;
  SpaceCam* cam = nullptr;
};

TEST_F(TiltCamera, FollowsBehindTheShipWithTheLineOfSight) {
  EXPECT_EQ(cam->target.get(), race.playerShip.get());
  race.runGameSeconds(3);
  const engine::Vec3 ship = race.playerShip->transform().position();
  // The distance is measured from a point height units above the ship, not from the ship itself,
  // because that raised point is what the camera circles.
  const engine::Vec3 offset = cam->transform().position() - (ship + engine::Vec3(0, cam->height, 0));
  EXPECT_NEAR(engine::magnitude(offset), cam->distance, 0.05f);
  EXPECT_LT(engine::dot(offset, race.playerShip->transform().forward()), 0) << "behind the ship";
  EXPECT_NEAR(cam->transform().eulerAngles().x, cam->angle, 1.0f) << "pitched down by angle";
  EXPECT_FLOAT_EQ(camera->fieldOfView, 64) << "40 / 10 + 60";
  EXPECT_FLOAT_EQ(engine::renderSettings(race.world).flareStrength, 0.3f);

  // A wall between the ship and the camera pulls it in to the wall.
  engine::GameObject& wall = race.world.createObject("Wall");
  // The wall stands 2.5 units from the ship toward the camera and takes the camera's rotation, so
  // its thin side lies along the line of sight. At 20 by 20 it is too wide for that line to pass
  // beside it.
  wall.transform().setPosition(ship + cam->transform().rotation() * engine::Vec3(0, 0, -2.5f));
  wall.transform().setRotation(cam->transform().rotation());
  wall.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {20, 20, 0.2f}});
  // The mask holds just layer 0. It is set after the camera has settled, so the free distance
  // above was measured without the wall.
  cam->lineOfSightMask = 1 << 0;
  race.world.runFrame();
  race.world.runFrame();
  EXPECT_LT(engine::magnitude(cam->transform().position() - (ship + engine::Vec3(0, cam->height, 0))), 3.0f);
}

TEST_F(TiltCamera, RollFollowsTiltFromTheClampedPreviousValue) {
  race.world.input().scripted().setTilt({1, 0, -1});
  race.world.runFrame();
  // The stored 80 is first cut to 45 and then blended toward -70. With a step of 0.02 s that gives
  // 45 + (-115) * 2 * 0.02 = 40.4. Blending before the clamp would give 74, cut to 45, so the
  // order shows in the result.
  cam->zAngleAmount = 80;
  const float dt = race.world.time().deltaTime();
  const float roll = cam->AccelerationAngle();
  EXPECT_NEAR(roll, 45 + (-70 - 45) * 2 * dt, 1e-3f) << "the clamp applies to the value before the blend";
}

// Control 0 is touch mode, where this component must leave its transform alone. Both comparisons
// are exact, so even a small drift over the second would fail.
TEST(TouchCamera, TheTiltCameraStaysPut) {
  RaceWorld race(RaceOptions{.control = 0});
  engine::GameObject& rig = race.world.createObject("SpaceCam");
  rig.transform().setPosition({3, 4, 5});
  rig.addComponent<SpaceCam>();
  race.runGameSeconds(1);
  EXPECT_EQ(rig.transform().position(), engine::Vec3(3, 4, 5));
  EXPECT_EQ(rig.transform().rotation(), engine::kIdentity);
}

TEST(WrongWay, SignShowsWhileTheForwardRayMeetsTheTrackMarker) {
  RaceWorld race;
  engine::GameObject& gizmoObject = race.world.createObject("Gizmo", race.playerShip.get());
  auto& gizmo = gizmoObject.addComponent<GizmoObject>();
  engine::GameObject& marker = race.world.createObject("LastNode");
  marker.transform().setPosition(race.playerShip->transform().position() + engine::Vec3(0, 0, 20));
  // The marker is a trigger, so the forward ray has to accept triggers; a ray that skipped them
  // would miss it and the sign would stay hidden.
  marker.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {10, 10, 1}, .isTrigger = true});
  race.world.runFrame();
  race.world.runFrame();
  EXPECT_EQ(gizmo.target.get(), race.playerShip.get());
  EXPECT_FALSE(race.active("UI/wrongSide")) << "not the ship's marker yet";
  // The ray already meets the marker in the frames above. What turns the sign on is that the hit
  // object is now the one the ship holds in lasNode.
  race.ship->lasNode = engine::Ref<engine::GameObject>(marker);
  race.world.runFrame();
  EXPECT_TRUE(race.active("UI/wrongSide"));
  // Moving the marker far to the side clears the ray while lasNode still points to it, so the sign
  // has to follow the ray and go off again.
  marker.transform().setPosition({500, 0, 0});
  race.world.runFrame();
  race.world.runFrame();
  EXPECT_FALSE(race.active("UI/wrongSide"));
}

}  // namespace
}  // namespace hover_race
