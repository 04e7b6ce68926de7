/*
 * Collects the names of the scenes to examine, gives each scene a world of its own, plays it for
 * the settle time and measures it at two window sizes in each panel state that visitPanelStates
 * reports. Findings go to out as they turn up, with a summary line last; problems go to err.
 * Parsing only fills the options, and runCheckLayout does the work when called afterwards with the
 * same struct.
 */
#include "app/check_layout.hpp"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <ostream>
#include <set>

#include "career/save/coin_cipher.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/race_keys.hpp"
#include "scenes/scenes.hpp"

#if TRIDRIVE_WITH_UI_LAYOUT
#include "frontend/layout_check.hpp"
#endif

namespace app {

namespace {

struct WindowSize {
  float width;
  float height;
};
constexpr WindowSize kSizes[] = {{1280, 720}, {1920, 1080}};

}  // namespace

void addCheckLayoutCommand(CLI::App& app, CheckLayoutOptions& options) {
  CLI::App* check = app.add_subcommand(
      "check-layout",
      "Lay every scene out as the window does and list overlapping widgets and covered texts");
  check->add_option("--scene", options.scenes, "Only this scene (repeatable)")->type_name("NAME");
  check->add_option("--settle", options.settleSeconds, "Seconds each scene plays before it is looked at")
      ->type_name("S")
      ->check(CLI::Range(0.0, 60.0));
  // Sets a flag and runs no scene during parsing; options is captured by reference, so it must
  // outlive the parse.
  check->callback([&options] { options.chosen = true; });
}

int runCheckLayout(const CheckLayoutOptions& options, std::ostream& out, std::ostream& err) {
#if TRIDRIVE_WITH_UI_LAYOUT
  std::vector<std::string> names;
  {
    // This world serves just to read the registered names, which are copied into names before it
    // is destroyed at the end of the block.
    engine::World registry;
    scenes::registerAll(registry);
    names = registry.sceneRegistry().names();
  }
  // The requested names are all checked before the first scene runs, so a misspelt one ends the
  // run without a partial report.
  for (const std::string& wanted : options.scenes) {
    if (std::find(names.begin(), names.end(), wanted) == names.end()) {
      err << "tridrive: check-layout: no scene \"" << wanted << "\" (tridrive --list-scenes lists them)\n";
      return 2;
    }
  }
  if (!options.scenes.empty()) names = options.scenes;

  const frontend::HeadlessFonts fonts;
  int findings = 0;
  int scenesWithFindings = 0;
  int states = 0;
  for (const std::string& scene : names) {
    // Each scene from a fresh data directory, as a new player first sees it; a race has the
    // ship and pilot a hangar would have chosen.
    engine::World world;
    if (const std::string problem = career::prepareCoinKey(world.settings()); !problem.empty()) {
      err << "tridrive: " << problem << "\n";
      return 2;
    }
    scenes::registerAll(world);
    world.prefs().setString(hover_race::keys::SelectedShip, "Ship-1");
    world.prefs().setString(hover_race::keys::UserName, "Pilot");
    // A scene that does not load counts as a finding, so the exit code becomes 1, and the loop
    // goes on to the next scene.
    if (!world.loadSceneNow(scene)) {
      err << "tridrive: check-layout: the scene \"" << scene << "\" did not load\n";
      ++findings;
      continue;
    }
    world.runSeconds(static_cast<float>(options.settleSeconds));
    std::set<std::string> seen;
    const int before = findings;
    frontend::visitPanelStates(
        world, [&](const std::string& state, const std::vector<const engine::GameObject*>& opened) {
          ++states;
          for (const WindowSize& size : kSizes) {
            for (const std::string& finding :
                 frontend::checkLayout(world, size.width, size.height, fonts.fonts(), opened)) {
              // The size is part of the key, so one clash seen in three panel states at both sizes
              // prints two lines, each labelled with the state that showed it first.
              const std::string key = fmt::format("{}x{} {}", size.width, size.height, finding);
              if (!seen.insert(key).second) continue;
              out << fmt::format("{} {:.0f}x{:.0f}{}: {}\n", scene, size.width, size.height,
                                 state.empty() ? "" : " [" + state + "]", finding);
              ++findings;
            }
          }
        });
    if (findings > before) ++scenesWithFindings;
  }
  if (findings == 0) {
    out << fmt::format(
        "check-layout: {} scenes ({} states with their panels) at 1280x720 and 1920x1080, nothing overlaps\n",
        names.size(), states);
    return 0;
  }
  out << fmt::format("check-layout: {} findings in {} of {} scenes\n", findings, scenesWithFindings,
                     names.size());
  return 1;
#else
  (void)options;
  (void)out;
  err << "tridrive: this build has no layout check (Dear ImGui was missing)\n";
  return 2;
#endif
}

}  // namespace app
