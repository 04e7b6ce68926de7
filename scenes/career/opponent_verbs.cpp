/*
 * Gives scenario scripts a way to disturb the opponents of a career race and to check how they
 * cope. Each verb or condition has a parser that accepts or rejects the words, and a handler that
 * runs later and relies on that check when it reads the numbers. The handlers find the racers
 * afresh through the rank manager on every call, so no state is kept here between commands. Walls
 * placed in the scene are found again by their shared name.
 */
#include "scenes/career/opponent_verbs.hpp"

#include <fmt/format.h>

#include "car_race/opponents/opponent_control.hpp"
#include "car_race/ui/race_ui.hpp"
#include "core/layers.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/racing/rank_manager.hpp"

namespace scenes::career {

namespace {

using engine::scenario::Check;
using engine::scenario::Command;
using engine::scenario::Driver;
using engine::scenario::Result;

// Every wall gets this one name, which is the only handle "opponent walls off" has for finding
// them. No other object in the scene may use it.
constexpr const char* kWallName = "Scenario Wall";
constexpr float kWallAhead = 8;

// Collects the racers that are not the player, in the order the rank manager holds them at the
// moment of the call. The result is empty when there is no rank manager, and empty references are
// skipped.
std::vector<kits::racing::RacerStatistics*> opponents(engine::World& world) {
  std::vector<kits::racing::RacerStatistics*> out;
  if (const auto* ranks = world.instance<kits::racing::RankManager>())
    for (const auto& r : ranks->racers)
      if (r && !r->isPlayer()) out.push_back(r.get());
  return out;
}

// Turns the script's 1-based N into an entry of the list. With five opponents, 1 gives the first
// and 5 the last, while 0 and 6 give null. The test for n >= 1 comes first because 0 would
// otherwise pass the size test and index before the start.
kits::racing::RacerStatistics* opponent(engine::World& world, long long n) {
  const auto all = opponents(world);
  return n >= 1 && static_cast<std::size_t>(n) <= all.size() ? all[static_cast<std::size_t>(n - 1)] : nullptr;
}

// An empty result means the command is accepted; a string is the error to show. Only the form is
// checked here, as the number of opponents is not known until the command runs.
std::optional<std::string> opponentCommand(const Command& c) {
  if (c.size() == 3 && c[1] == "walls" && c[2] == "off") return std::nullopt;
  if (c.size() == 3 && c[2] == "wall" && engine::scenario::parseInteger(c[1])) return std::nullopt;
  return "usage: opponent N wall | opponent walls off";
}

std::optional<std::string> opponentCondition(const Command& c) {
  if (c.size() == 3 && c[2] == "reversing" && engine::scenario::parseInteger(c[1])) return std::nullopt;
  if (c.size() == 4 && c[2] == "respawns" && engine::scenario::parseInteger(c[1]) &&
      engine::scenario::parseInteger(c[3]))
    return std::nullopt;
  return "usage: opponent N reversing | opponent N respawns K";
}

// The integers are dereferenced without a test because opponentCondition has already accepted
// them. A racer without an OpponentControl is reported in the same way as a number out of range.
Check opponentCheck(Driver& d, const Command& c) {
  const long long n = *engine::scenario::parseInteger(c[1]);
  const kits::racing::RacerStatistics* racer = opponent(d.world(), n);
  const auto* ai = racer ? racer->gameObject().getComponent<car_race::OpponentControl>() : nullptr;
  if (!ai) return Check{false, fmt::format("opponent {}", n), "no such opponent"};
  if (c[2] == "reversing")
    return Check{ai->reverse, fmt::format("opponent {} reversing", n),
                 ai->reverse ? "reversing" : "not reversing"};
  // Read only after the "reversing" case has returned, since that form has three words and no
  // c[3]. The match is exact: an opponent put back three times fails "respawns 2".
  const long long want = *engine::scenario::parseInteger(c[3]);
  return Check{ai->respawns == want, fmt::format("opponent {} respawned {} times", n, want),
               fmt::format("{} respawns", ai->respawns)};
}

// Serves both "opponents finished K" and "results timed K", told apart by the first word. Both
// want the exact count.
Check countCheck(Driver& d, const Command& c) {
  const long long want = *engine::scenario::parseInteger(c[2]);
  long long have = 0;
  if (c[0] == "opponents") {
    for (const auto* r : opponents(d.world())) have += r->finishedRace ? 1 : 0;
    return Check{have == want, fmt::format("{} opponents finished", want), fmt::format("{} finished", have)};
  }
  // A row counts when its text parses as a race time, so blank rows and placeholder words are left
  // out. With no RaceUI in the world the count stays 0, and "results timed 0" then holds.
  if (const auto* ui = d.world().instance<car_race::RaceUI>())
    for (const auto& row : ui->raceResults)
      if (row.totalTime && kits::racing::RaceManager::parseTime(row.totalTime->text)) ++have;
  return Check{have == want, fmt::format("{} result rows with a time", want), fmt::format("{} timed", have)};
}

// The first word decides which second word is allowed, so "opponents timed 3" is refused.
std::optional<std::string> countCondition(const Command& c) {
  if (c.size() == 3 && (c[0] == "opponents" ? c[1] == "finished" : c[1] == "timed") &&
      engine::scenario::parseInteger(c[2]))
    return std::nullopt;
  return "usage: opponents finished K | results timed K";
}

}  // namespace

void addOpponentVerbs(Driver& driver) {
  driver.addVerb("opponent", opponentCommand, [](Driver& d, const Command& c) {
    engine::World& world = d.world();
    if (c[1] == "walls") {
      // The loop ends only when find returns nothing, so each pass must take its wall out of the
      // search. Finding no wall at all is still a success.
      while (engine::GameObject* wall = world.find(kWallName)) {
        wall->setActive(false);
        world.destroy(*wall);
      }
      return Result::ok();
    }
    const kits::racing::RacerStatistics* racer = opponent(world, *engine::scenario::parseInteger(c[1]));
    if (!racer) return Result::fail(fmt::format("opponent {}: no such opponent", c[1]));
    const engine::Transform& car = racer->transform();
    engine::GameObject& wall = world.createObject(kWallName);
    wall.setLayer(core::layers::Wall);
    // The wall takes the car's rotation and stands 8 m along its heading, so it faces the car
    // squarely. At 40 wide it reaches well past the road's 22, leaving no way round while the car
    // points along the track.
    wall.transform().setPositionAndRotation(car.position() + car.forward() * kWallAhead, car.rotation());
    wall.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {40, 4, 1}});
    // The wall was placed through its transform, so this passes the new pose to the physics world
    // before anything queries it.
    world.physics().syncTransforms();
    return Result::ok();
  });
  driver.addCondition("opponent", opponentCondition, opponentCheck);
  driver.addCondition("opponents", countCondition, countCheck);
  driver.addCondition("results", countCondition, countCheck);
  driver.addPrint("opponents", engine::scenario::exactly(1, "print opponents"),
                  [](Driver& d, const Command&) {
                    int n = 0;
                    // Numbers the racers from the same list that opponent() indexes, so the N
                    // printed here is the N the other verbs accept. "finished" is tested before
                    // "out", and a racer without an OpponentControl shows 0 for both counts.
                    for (const auto* r : opponents(d.world())) {
                      const auto* ai = r->gameObject().getComponent<car_race::OpponentControl>();
                      d.out() << fmt::format("opponent {} = {} rank {} {} {} reverses {} respawns {}\n", ++n,
                                             r->racerName, r->rank,
                                             r->finishedRace ? "finished"
                                             : r->knockedOut ? "out"
                                                             : "racing",
                                             r->totalRaceTime, ai ? ai->reverses : 0, ai ? ai->respawns : 0);
                    }
                    return Result::ok();
                  });
}

}  // namespace scenes::career
