/*
 * Lets scenario scripts reset the career record and inspect the race and the saved levels. Race
 * state and rank are read from the live race manager, while the level checks go to the saved
 * record through CareerSave, so they see what was really written. Conditions are checked for form
 * by raceCondition before raceCheck reads their numbers.
 */
#include "scenes/career/race_verbs.hpp"

#include <fmt/format.h>

#include <ostream>

#include "car_race/race_control/game_manager_play_area.hpp"
#include "career/save/career_defaults.hpp"
#include "career/save/career_save.hpp"
#include "career/save/coin_cipher.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"

namespace scenes::career {

namespace {

using engine::scenario::Check;
using engine::scenario::Command;
using engine::scenario::Driver;
using engine::scenario::Result;

// An unknown state name gets its own message, so a misspelt script is refused at once and does not
// wait for a state that can never match.
std::optional<std::string> raceCondition(const Command& c) {
  if (c.size() == 3 && c[1] == "state") {
    if (!kits::racing::raceStateNamed(c[2])) return fmt::format("race state: unknown state \"{}\"", c[2]);
    return std::nullopt;
  }
  if (c.size() == 3 && (c[1] == "rank" || c[1] == "unlocked" || c[1] == "locked") &&
      engine::scenario::parseInteger(c[2]))
    return std::nullopt;
  return "usage: race state NAME | race rank N | race unlocked N | race locked N";
}

// Level N (1-based) unlocked or locked in "data.json" as it is on disk now.
Check levelCheck(Driver& d, long long level, bool unlocked) {
  ::career::GameData data;
  const ::career::CareerSave save(d.world().files(), ::career::SaveHolder::CareerSoundManager);
  const std::string expected =
      fmt::format("level {} {} in data.json", level, unlocked ? "unlocked" : "locked");
  // An unreadable record fails the check for "locked" as well as for "unlocked", so a lost save
  // cannot pass as a locked level.
  if (save.ReadJsonData(data) != ::career::ReadOutcome::Loaded)
    return Check{false, expected, "no readable data.json"};
  const auto& flags = data.levels.levels;
  // Levels count from 1 in scripts and from 0 in the flags: with 15 flags, level 15 reads entry
  // 14, while 0 and 16 fail with the record's size in the message.
  if (level < 1 || static_cast<std::size_t>(level) > flags.size())
    return Check{false, expected, fmt::format("the record has {} levels", flags.size())};
  const bool open = flags[static_cast<std::size_t>(level - 1)];
  return Check{open == unlocked, expected, open ? "unlocked" : "locked"};
}

// Only the state and rank forms need a race manager; without one they fail with a reason. The
// level forms work in any scene because they only read the file.
Check raceCheck(Driver& d, const Command& c) {
  const kits::racing::RaceManager* race = d.world().instance<kits::racing::RaceManager>();
  if (c[1] == "state") {
    const std::string actual =
        race ? std::string(kits::racing::raceStateName(race->raceState)) : "no race manager";
    return Check{actual == c[2], "race state " + c[2], actual};
  }
  // Holds a rank or a level number, depending on the form. The state form has returned by now, and
  // the parser has already made sure that this word is an integer.
  const long long want = *engine::scenario::parseInteger(c[2]);
  if (c[1] == "unlocked" || c[1] == "locked") return levelCheck(d, want, c[1] == "unlocked");
  const kits::racing::RacerStatistics* player = race ? race->playerStatistics() : nullptr;
  return Check{player && player->rank == want, fmt::format("the player ranked {}", want),
               player ? fmt::format("rank {}", player->rank) : "no player racer"};
}

}  // namespace

void addCareerRaceVerbs(Driver& driver) {
  driver.addVerb(
      "career",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 3 || c[1] != "record" || c[2] != "default") return "usage: career record default";
        return std::nullopt;
      },
      [](Driver& d, const Command&) {
        // Writes a default record with the coin key taken from the world's settings. The verb
        // changes the stored record only: it does not tell components that have already read the
        // old one, so scripts should run it before the scene that loads the record.
        engine::World& world = d.world();
        ::career::GameData data =
            ::career::defaultGameData(::career::Color{1, 1, 1, 1}, ::career::coinKey(world.settings()));
        const ::career::CareerSave save(world.files(), ::career::SaveHolder::CarGameManager);
        if (!save.SaveJsonData(data))
          return Result::fail("career record default: the record could not be written");
        return Result::ok();
      });
  driver.addCondition("race", raceCondition, raceCheck);
  // Prints what exists and leaves out the rest. The state line always appears, with "none" when
  // there is no race manager; the rank, lap, total and position need a player racer, and the time
  // left needs the race controller.
  driver.addPrint("race", engine::scenario::exactly(1, "print race"), [](Driver& d, const Command&) {
    const kits::racing::RaceManager* race = d.world().instance<kits::racing::RaceManager>();
    const kits::racing::RacerStatistics* player = race ? race->playerStatistics() : nullptr;
    const car_race::GameManagerPlayArea* game = d.world().instance<car_race::GameManagerPlayArea>();
    d.out() << "race state = " << (race ? kits::racing::raceStateName(race->raceState) : "none") << '\n';
    if (player)
      d.out() << "race rank = " << player->rank << "\nrace lap = " << player->lap
              << "\nrace total = " << player->totalRaceTime << '\n'
              << fmt::format("race position = {:.1f} {:.1f} {:.1f}\n", player->transform().position().x,
                             player->transform().position().y, player->transform().position().z);
    if (game) d.out() << "race time left = " << fmt::format("{:.2f}", game->time) << '\n';
    return Result::ok();
  });
}

}  // namespace scenes::career
