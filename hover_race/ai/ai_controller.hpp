#pragma once
// The pilot of an AI ship: keeps it hovering with the same PID hover as the player's ship,
// times its laps, reports its progress once a second and records its finish time. Travel along
// the track comes from the path follower the scene attaches; nothing here pushes the ship.

#include <string>
#include <vector>

#include "core/layers.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/transform.hpp"
#include "hover_race/ship/pid_controller.hpp"

namespace engine {
class ParticleSystem;
class Rigidbody;
class Text;
}  // namespace engine

namespace hover_race {

class AiController : public engine::Component {
 public:
  // --- scene ------------------------------------------------------------------------------------
  float hoverHeight = 1.5f;
  float maxGroundDist = 5;
  float hoverForce = 300;
  float hoverGravity = 20;
  /// Layers of the track; trigger volumes on them are passed through.
  int whatIsGround = core::layers::groundMask();
  PIDController hoverPID;
  /// Exhaust effects, set to loop at start.
  engine::Ref<engine::ParticleSystem> engineThrusterL;
  engine::Ref<engine::ParticleSystem> engineThrusterR;
  /// The race's countdown text.
  engine::Ref<engine::Text> timerText;

  // --- run time ---------------------------------------------------------------------------------
  /// The lap clock runs.
  bool isActiveGame = false;
  /// Seconds per lap.
  std::vector<float> lapTimes;
  /// Waypoint index reached in each lap (numberOfLaps + 1 entries).
  std::vector<int> rank;
  /// Total race time, set at the finish.
  float finalTimeFloat = 0;
  std::string lapTimeString;
  std::string FinalTimeString;
  /// Set once the ship's lap count reaches the race's laps.
  bool GameOver = false;
  float height = 0;
  engine::Vec3 groundNormal{0, 0, 0};
  float forcePercent = 0;
  engine::Vec3 force{0, 0, 0};
  engine::Vec3 gravity{0, 0, 0};
  bool isOnGround = false;

  void GetRank();
  /// The finish sensor reached the finish line.
  void PlayerCompletedLap();
  void SetLapTime(int lap, float lapTime);
  void SetFinalTime(float finalTime);
  std::string ConvertTimeToString(float seconds) const;

  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  engine::Sequence startSignal();
  int numberOfLaps() const;

  engine::Ref<engine::Rigidbody> rb_;
};

}  // namespace hover_race
