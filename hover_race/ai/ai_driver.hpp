#pragma once
// How an AI ship races: the scene's part of its movement, on top of the path animation that
// carries it round the centre line (kits' PathFollower, added to the ship before this component,
// so this one runs after it in every physics step).
//
// - Pace: a per-race speed drawn from the world's seeded random numbers around the level's pace,
//   so races differ between seeds and repeat exactly for one seed.
// - Traffic: a slower racer ahead in its lane makes it change to a free lane; with none free it
//   follows at that racer's speed.
// - Catch-up, within bounds: far ahead of the player it eases off, far behind it pushes, so the
//   player's place stays in play to the end.
// All speeds are units per second of game time along the centre line; lanes are units across it
// (positive to the right).

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace kits::widgets {
class PathFollower;
}

namespace hover_race {

/// The catch-up factor on an AI ship's speed for a `gap` (units along the track, positive when
/// the AI ship is ahead of the player): 1 within `deadZone`, easing to 1 - `maxEase` at
/// `deadZone` + `span` ahead and rising to 1 + `maxPush` as far behind, never beyond.
float catchUpFactor(float gap, float deadZone, float span, float maxEase, float maxPush);

/// The speed of one AI ship for one race: `pace` times 1 + `spread` times `draw` mapped from
/// [0, 1] onto [-1, 1].
float drawnPace(float pace, float spread, float draw);

class AiDriver : public engine::Component {
 public:
  // --- scene ------------------------------------------------------------------------------------
  /// The path animation carrying the ship round the centre line (hover height included).
  engine::Ref<kits::widgets::PathFollower> follower;
  /// The other AI drivers of the race.
  std::vector<engine::Ref<AiDriver>> rivals;
  /// The lanes the ship may keep to, and the one it starts in.
  std::vector<float> lanes;
  float lane = 0;
  /// The level's pace for this ship and the share by which one race's draw may differ from it.
  float pace = 60;
  float paceSpread = 0.07f;
  /// Catch-up: no effect within `catchUpDeadZone` units of the player, full effect
  /// `catchUpSpan` units further; the largest ease-off and push as shares of the speed.
  float catchUpDeadZone = 40;
  float catchUpSpan = 160;
  float maxEase = 0.06f;
  float maxPush = 0.05f;
  /// How far ahead a racer blocks the lane, how close across counts as the same lane, and how
  /// fast the ship moves across (units per second).
  float lookAhead = 30;
  float laneWidth = 3.2f;
  float laneChangeSpeed = 6;

  // --- run time ---------------------------------------------------------------------------------
  /// This race's speed, drawn at start.
  float racePace = 0;
  /// The speed asked of the path animation in the last step.
  float targetSpeed = 0;
  /// Where across the track the ship is, and the lane it is moving to.
  float across = 0;
  float targetLane = 0;

  /// Distance covered along the centre line since the race began (start distance included).
  float progress() const;
  /// Current speed along the centre line.
  float speed() const;

  void onStart() override;
  void onPhysicsStep() override;

 private:
  // A racer on the track as this driver sees it: how far ahead (along), across and how fast.
  struct Seen {
    float ahead;
    float across;
    float speed;
  };
  std::vector<Seen> lookAround();
  // The player's progress along the centre line, followed from step to step; false while there
  // is no player racing.
  bool playerProgress(float& out);
  bool laneIsFree(float candidate, const std::vector<Seen>& others) const;

  float playerAlong_ = -1;  // the player's wrapped distance along the line at the last look
  float playerLaps_ = 0;    // whole loops the player has made since the first look
};

}  // namespace hover_race
