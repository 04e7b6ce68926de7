#pragma once
// One whole career race, headless and seeded: the career's first-run record, the player's car
// on the career autopilot against the opponents, from the scene load until the race interface
// has recorded the result (or the time ran out) and the opponents still driving have crossed the
// line. The balance sweep and the golden determinism test run it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace scenes::career {

struct CareerRaceRun {
  /// The race interface recorded a result before the time ran out.
  bool finished = false;
  /// The level's time limit ran out before the player's finish.
  bool timedOut = false;
  /// The player was knocked out.
  bool knockedOut = false;
  /// The opponents' difficulty ("Easy", "Meduim", "Hard", "Custom").
  std::string difficulty;
  /// Over all opponents: the longest stretch one was stuck (s), reverses, respawns, contacts with
  /// the player's car, and how many neither finished nor were knocked out when the run ended.
  float longestStuck = 0;
  int reverses = 0;
  int respawns = 0;
  int playerContacts = 0;
  int unfinished = 0;
  int knockedOutOpponents = 0;
  /// The player's rank when the race was done (1 first).
  int place = 0;
  /// The player's race time (seconds of game time), 0 when not finished.
  float playerTime = 0;
  /// Each opponent's race time in spawning order; 0 for one still racing.
  std::vector<float> opponentTimes;
  /// Seconds of game time from the scene's opening until the race was done.
  double gameSeconds = 0;
  /// A digest of the end state (every racer's pose, times, ranks, the frame count).
  std::uint64_t digest = 0;
};

/// The career race scenes a run can open ("Level1" to "Level15"; the first-run record, with the
/// level selected and unlocked).
bool isCareerRunScene(std::string_view scene);

/// Readies a fresh world to open career level `scene` straight away, as a returning player with
/// the first-run record (that level selected and unlocked); false when the record could not be
/// written or the scene is no career level.
bool prepareCareerRace(engine::World& world, std::string_view scene);

/// The opponents' difficulty code the racing kit reads (Easy 1, Meduim 2, Hard 3) for its name,
/// "Easy", "Meduim" or "Hard"; nothing for another name.
std::optional<int> careerDifficulty(std::string_view name);

/// Runs one race in a fresh world of its own; safe to call on several threads at once.
/// `difficulty` names the opponents' difficulty as `careerDifficulty` reads it, handed to the kit
/// as the career menu hands it; empty for the level's own from the record.
CareerRaceRun runCareerRace(const std::string& scene, std::uint64_t seed, const std::string& difficulty = {});

}  // namespace scenes::career
