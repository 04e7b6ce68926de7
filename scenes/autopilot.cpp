/*
 * Reads and writes the one AutopilotSwitch held by the world; the scenario verb goes through the
 * same setter, so a script and a direct caller change the same flag.
 */
#include "scenes/autopilot.hpp"

#include <optional>
#include <string>

#include "engine/scenario/driver.hpp"
#include "engine/world.hpp"

namespace scenes {

void setAutopilot(engine::World& world, bool on) { world.global<AutopilotSwitch>().on = on; }
bool autopilotOn(engine::World& world) { return world.global<AutopilotSwitch>().on; }

void addAutopilotVerb(engine::scenario::Driver& driver) {
  using engine::scenario::Command;
  using engine::scenario::Result;
  driver.addVerb(
      "autopilot",
      [](const Command& c) -> std::optional<std::string> {
        // The verb itself is c[0], so `autopilot on` has size 2.
        if (c.size() != 2 || (c[1] != "on" && c[1] != "off")) return "usage: autopilot on|off";
        return std::nullopt;
      },
      [](engine::scenario::Driver& d, const Command& c) {
        setAutopilot(d.world(), c[1] == "on");
        return Result::ok();
      });
}

}  // namespace scenes
