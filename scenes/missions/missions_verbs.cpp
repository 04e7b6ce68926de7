/*
 * Adds scenario commands that pause or resume the world and move the wall clock. Each verb pairs a
 * check, which returns a usage text or nothing, with the action.
 */
#include "scenes/missions/missions_verbs.hpp"

#include <optional>
#include <string>

#include "engine/scenario/driver.hpp"
#include "engine/wall_clock.hpp"
#include "engine/world.hpp"

namespace scenes::missions {

using engine::scenario::Command;
using engine::scenario::Driver;
using engine::scenario::Result;

void addMissionsVerbs(Driver& driver) {
  driver.addVerb(
      "app",
      [](const Command& c) -> std::optional<std::string> {
        // The verb itself is c[0], so one argument makes a size of 2.
        if (c.size() != 2 || (c[1] != "pause" && c[1] != "resume")) return "usage: app pause|resume";
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        d.world().setPaused(c[1] == "pause");
        return Result::ok();
      });
  driver.addVerb(
      "clock",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 3 || c[1] != "advance" || !engine::scenario::parseNumber(c[2]))
          return "usage: clock advance SECONDS";
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        auto& clock = d.world().global<engine::WallClock>();
        // Time is moved on a frozen clock; one already frozen keeps its time.
        if (!clock.frozen()) clock.freezeHere();
        // Dereferencing relies on the check above having accepted c[2].
        clock.advance(*engine::scenario::parseNumber(c[2]));
        return Result::ok();
      });
}

}  // namespace scenes::missions
