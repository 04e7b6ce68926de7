/*
 * Each verb goes to the Driver as a name, an argument check and a handler. Commands arrive as
 * words with the verb itself first, so `c[1]` is the first argument, and handlers answer with a
 * Result that fails only when a screenshot was tried and could not be saved.
 */
#include "app/window_verbs.hpp"

#include <fmt/format.h>

#include "engine/input/input.hpp"
#include "engine/log.hpp"
#include "engine/scenario/driver.hpp"

namespace app {

namespace {
using engine::scenario::Command;
using engine::scenario::Driver;
using engine::scenario::Result;
}  // namespace

void addWindowVerbs(Driver& driver, ScreenshotFunction screenshot) {
  driver.addVerb(
      "screenshot", engine::scenario::exactly(2, "screenshot FILE"), [screenshot](Driver&, const Command& c) {
        // An empty function counts as success, so one script can run both with and without a
        // window.
        if (!screenshot) {
          engine::log(fmt::format("screenshot {}: skipped, nothing is drawn without a window", c[1]));
          return Result::ok();
        }
        if (const std::string problem = screenshot(c[1]); !problem.empty())
          return Result::fail(fmt::format("screenshot {}: {}", c[1], problem));
        engine::log(fmt::format("screenshot {}", c[1]));
        return Result::ok();
      });
  driver.addVerb(
      "pointer",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 3 || !engine::scenario::parseNumber(c[1]) || !engine::scenario::parseNumber(c[2]))
          return "usage: pointer X Y";
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        // Dereferencing unchecked relies on the check above having parsed the same two words.
        d.world().input().scripted().setPointer({static_cast<float>(*engine::scenario::parseNumber(c[1])),
                                                 static_cast<float>(*engine::scenario::parseNumber(c[2]))});
        return Result::ok();
      });
}

}  // namespace app
