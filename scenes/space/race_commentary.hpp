#pragma once
// What a spectator of a headless hover race is told: the countdown, each of the player's laps
// with its time and place, the player's place when it changes, the finish, and the final
// scoreboard rows with times and rewards. It watches the race after every frame.

#include <iosfwd>
#include <string>

namespace engine {
class World;
}

namespace scenes::space {

class RaceCommentary {
 public:
  explicit RaceCommentary(std::ostream& out) : out_(out) {}

  /// Looks at the race once (after a frame) and writes what changed since the last look.
  void observe(engine::World& world);
  /// The final scoreboard has been written.
  bool done() const { return done_; }
  /// Writes the scoreboard as it stands (when the race is cut short) unless it was written.
  void finish(const engine::World& world);

 private:
  void writeScoreBoard(const engine::World& world);

  std::ostream& out_;
  std::string countdown_;
  std::string place_;      // the place last told
  std::string heldPlace_;  // the label's value, and since when it has read so
  float heldSince_ = 0;
  int lapsTold_ = 0;
  bool finishTold_ = false;
  float scoreBoardSince_ = -1;
  bool done_ = false;
};

}  // namespace scenes::space
