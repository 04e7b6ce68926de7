// The Tridrive executable.
//   tridrive [--window] [--fullscreen] [--data-dir DIR] [--seed N]
//       the window on the "Launcher" scene when a display is there (or --window asks for it);
//       otherwise the headless demo: a hover race on "Marcury" flown by the autopilot (in a
//       throwaway data directory unless one is given)
//   tridrive --headless [--data-dir DIR] [--seed N]          the headless demo
//   tridrive [--headless | --window [--fast]] --script FILE   a scenario, headless by default
//   tridrive --window --bench-frames N [--bench-scene NAME]   frames per second of a race scene
//   tridrive --list-scenes
//   tridrive --manpage                                        the manual page (roff; hidden from --help)
//   tridrive sweep --scene NAME | --all [--races N] ...       the race balance sweep
//   tridrive sweep --scene PlayArea_Final --level N | --all    the missions levels' sweep
//   tridrive check-layout [--scene NAME]...                 overlapping widgets and covered texts, per scene
// Exit codes: 0 done, 1 a failed run (unmet expectation, unfinished demo), 2 bad options or an
// unusable data directory or setting.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "app/check_layout.hpp"
#include "app/man_page.hpp"
#include "app/window_verbs.hpp"
#include "career/save/coin_cipher.hpp"
#include "engine/app/app_services.hpp"
#include "engine/files.hpp"
#include "engine/frame_profile.hpp"
#include "engine/pref_store.hpp"
#include "engine/save_status.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/world.hpp"
#include "scenes/scenes.hpp"
#include "scenes/space/demo_race.hpp"
#include "scenes/space/sweep.hpp"

#if TRIDRIVE_WITH_FRONTEND
#include "app/window_input.hpp"
#include "frontend/frontend.hpp"
#endif

namespace {

struct Options {
  bool window = false;
  bool headless = false;
  bool fast = false;
  bool fullscreen = false;
  bool listScenes = false;
  bool manPage = false;  // --manpage (hidden): the manual page on stdout, for the build to install
  std::optional<std::string> script;
  std::optional<std::filesystem::path> dataDir;
  std::uint64_t seed = 1;
  std::optional<std::string> seedText;       // --seed as given, checked by parseSeed
  std::optional<std::string> sweepSeedText;  // the sweep's --seed
  int benchFrames = 0;
  std::string benchScene;  // --bench-scene: the race the benchmark draws (a hover race by default)
  bool profile = false;    // --profile: the frame loop's time per phase on stderr at the end
  bool sweep = false;
  scenes::space::SweepOptions sweepOptions;
  app::CheckLayoutOptions checkLayout;
};

// The project's version, from the build (the package carries the same).
constexpr const char* kVersion = TRIDRIVE_VERSION;

// The sweep's "--shard K/N": 1 <= K <= N.
std::string parseShard(const std::string& text, scenes::space::SweepOptions& sweep) {
  const auto slash = text.find('/');
  const auto whole = [](const std::string& s, int& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 6) return false;
    out = std::stoi(s);
    return true;
  };
  int k = 0;
  int n = 0;
  if (slash == std::string::npos || !whole(text.substr(0, slash), k) || !whole(text.substr(slash + 1), n) ||
      k < 1 || k > n)
    return "--shard: \"" + text + "\" is not K/N with 1 <= K <= N";
  sweep.shardIndex = k;
  sweep.shardCount = n;
  return {};
}

void defineOptions(CLI::App& app, Options& o, std::string& shard) {
  app.set_version_flag("--version", std::string("tridrive ") + kVersion);
  app.set_help_all_flag("--help-all", "Print this help with every subcommand's options and exit");
  auto* window =
      app.add_flag("--window", o.window, "Open the game in a window (the default when a display is there)");
  auto* headless = app.add_flag("--headless", o.headless, "Run without a window: the demo race, or --script");
  window->excludes(headless);
  app.add_option("--script", o.script, "Run a scenario script (headless unless --window)")->type_name("FILE");
  app.add_flag("--fast", o.fast, "In the window, run a script at fixed steps as fast as it draws")
      ->needs(window);
  app.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
  app.add_option("--data-dir", o.dataDir, "Where prefs and save files live")->type_name("DIR");
  app.add_option("--seed", o.seedText, "Seed of the world's random numbers (0 to 2^63-1)")->type_name("N");
  app.add_flag("--list-scenes", o.listScenes, "List every scene and exit");
  app.add_flag("--manpage", o.manPage, "Print the manual page and exit")->group("");
  app.add_flag("--profile", o.profile, "Print the frame loop's time per phase at the end");
  auto* bench =
      app.add_option("--bench-frames", o.benchFrames,
                     "Draw N frames of a race in the window and report fps, draw calls and triangles")
          ->type_name("N")
          ->check(CLI::PositiveNumber);
  app.add_option("--bench-scene", o.benchScene,
                 "The race --bench-frames draws: a hover race (Marcury, the default), a career level "
                 "(Level1 ...) or PlayArea_Final")
      ->type_name("NAME")
      ->needs(bench);

  CLI::App* sweep = app.add_subcommand("sweep",
                                       "Many seeded hover races flown by the demo autopilot (or career "
                                       "\"Level1\" races on the career autopilot), summed up");
  auto& s = o.sweepOptions;
  sweep->add_option("--scene", s.scenes, "A race scene to sweep, or \"Level1\" (repeatable)")
      ->type_name("NAME")
      ->allow_extra_args(false);
  sweep->add_flag("--all", s.all, "Every race scene (with --scene PlayArea_Final: every missions level)");
  sweep->add_option("--level", s.levels, "With --scene PlayArea_Final: a missions level (repeatable)")
      ->type_name("N")
      ->allow_extra_args(false);
  sweep->add_option("--races", s.races, "Seeded races per scene")->type_name("N")->check(CLI::PositiveNumber);
  sweep->add_option("--jobs", s.jobs, "Races run at once")->type_name("J")->check(CLI::PositiveNumber);
  sweep->add_option("--ship", s.ship, "The player's ship")
      ->type_name("Ship-k")
      ->check(CLI::IsMember({"Ship-1", "Ship-2", "Ship-3", "Ship-4"}));
  sweep->add_option("--csv", s.csv, "Write one row per race to FILE")->type_name("FILE");
  sweep->add_option("--shard", shard, "Run the K-th of N slices of the seeds")->type_name("K/N");
  sweep->add_option("--seed", o.sweepSeedText, "The first seed (seeds run from it upwards)")->type_name("N");
  sweep
      ->add_option("--upgrade", s.upgrades,
                   "An upgrade of the player's ship, level 0 to 3 (repeatable): speed, handling, "
                   "acceleration, armor or firemachinegun")
      ->type_name("STAT=N")
      ->allow_extra_args(false);
  sweep
      ->add_option("--difficulty", s.difficulty,
                   "Career levels: the opponents' difficulty (else each level's own)")
      ->type_name("NAME")
      ->check(CLI::IsMember({"Easy", "Meduim", "Hard"}));
  sweep->callback([&o] { o.sweep = true; });
  app::addCheckLayoutCommand(app, o.checkLayout);
  app.footer("Run `tridrive sweep --help` for the sweep's options.");
}

// Parses the command line; an error is one line naming the option, exit 2; --help and
// --version print and exit 0.
std::optional<Options> parse(int argc, char** argv, int& exitCode) {
  Options options;
  std::string shard;
  CLI::App app("Tridrive: three driving games and a paint shop.", "tridrive");
  defineOptions(app, options, shard);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    exitCode = app.exit(e);
    return std::nullopt;
  } catch (const CLI::CallForAllHelp& e) {
    exitCode = app.exit(e);
    return std::nullopt;
  } catch (const CLI::CallForVersion& e) {
    exitCode = app.exit(e);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "tridrive: %s\n", e.what());
    exitCode = 2;
    return std::nullopt;
  }
  if (options.manPage) {
    std::cout << app::manPage(app, kVersion);
    exitCode = 0;
    return std::nullopt;
  }
  // Seeds are whole numbers in the range the script's `seed` verb takes; the option parser alone
  // would wrap "-1" or "1e36" into the largest seed.
  for (auto [text, seed] : {std::pair{&options.seedText, &options.seed},
                            std::pair{&options.sweepSeedText, &options.sweepOptions.firstSeed}}) {
    if (!*text) continue;
    const auto parsed = engine::scenario::parseSeed(**text);
    if (!parsed) {
      std::fprintf(stderr, "tridrive: --seed: %s is not a whole number from 0 to %lld\n",
                   engine::scenario::quoteInput(**text).c_str(), std::numeric_limits<long long>::max());
      exitCode = 2;
      return std::nullopt;
    }
    *seed = *parsed;
  }
  if (options.sweep) {
    if (!shard.empty()) {
      if (const std::string problem = parseShard(shard, options.sweepOptions); !problem.empty()) {
        std::fprintf(stderr, "tridrive: %s\n", problem.c_str());
        exitCode = 2;
        return std::nullopt;
      }
    }
    if (options.sweepOptions.scenes.empty() && !options.sweepOptions.all) {
      std::fprintf(stderr, "tridrive: sweep needs --scene NAME or --all\n");
      exitCode = 2;
      return std::nullopt;
    }
  }
  if (options.benchFrames > 0 && (options.headless || options.script)) {
    std::fprintf(stderr,
                 "tridrive: --bench-frames draws in the window; it takes no --headless or --script\n");
    exitCode = 2;
    return std::nullopt;
  }
  return options;
}

bool displayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

int listScenes(engine::World& world) {
  const auto names = world.sceneRegistry().names();
  std::printf("Tridrive scenes (%zu):\n", names.size());
  for (const auto& name : names) std::printf("  %s\n", name.c_str());
  return 0;
}

// A script is a regular file of a bounded size: a FIFO or device would block or never end, and a
// directory would run as an empty script.
std::optional<std::string> readScript(const std::string& file, std::string& why) {
  return engine::readRegularFile(file, engine::scenario::kMaxScriptBytes, &why);
}

int runScript(engine::World& world, const std::string& file, const std::string& text,
              const app::ScreenshotFunction& screenshot, const std::function<void()>& afterFrame,
              app::WindowInput* input = nullptr) {
  engine::scenario::Driver driver(world, std::cout);
  scenes::addScenarioVerbs(driver);
  app::addWindowVerbs(driver, screenshot, input);
  if (afterFrame) driver.frameHooks().push_back(afterFrame);
  const auto result = driver.runScript(text, file);
  if (!result) std::fprintf(stderr, "%s\n", result.message.c_str());
  return result.exitCode();
}

// The headless demo; its prefs and save files must have reached the disk, or the run failed.
int runDemo(engine::World& world) {
  const bool raced = scenes::space::runDemoRace(world, std::cout);
  bool stored = true;
  for (const std::string& problem :
       {engine::unsavedPrefsProblem(world.prefs()), engine::unsavedFilesProblem(world.files().saves())}) {
    if (problem.empty()) continue;
    std::fprintf(stderr, "tridrive: %s\n", problem.c_str());
    stored = false;
  }
  return raced && stored ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = parse(argc, argv, exitCode);
  if (!options) return exitCode;
  if (options->sweep) return scenes::space::runSweep(options->sweepOptions, std::cout, std::cerr);
  if (options->checkLayout.chosen) return app::runCheckLayout(options->checkLayout, std::cout, std::cerr);

#if TRIDRIVE_WITH_FRONTEND
  constexpr bool kHasWindow = true;
#else
  constexpr bool kHasWindow = false;
#endif
  const bool wantsWindow = options->window || options->benchFrames > 0;
  if (wantsWindow && !kHasWindow) {
    std::fprintf(stderr, "tridrive: this build has no window (SDL2, OpenGL or Dear ImGui were missing)\n");
    return 2;
  }
  // The window is the default for a player at a display; scripts stay headless unless asked.
  const bool window = wantsWindow || (kHasWindow && !options->headless && !options->script &&
                                      !options->listScenes && displayAvailable());

  std::optional<std::string> scriptText;
  std::string scriptProblem;
  if (options->script && !(scriptText = readScript(*options->script, scriptProblem))) {
    std::fprintf(stderr, "tridrive: cannot read the script %s: %s\n", options->script->c_str(),
                 scriptProblem.c_str());
    return 2;
  }

  // The headless demo and the benchmark keep out of the player's own store unless told where to
  // play.
  const bool demo = !window && !options->script && !options->listScenes;
  const bool throwaway = demo || options->benchFrames > 0;
  std::filesystem::path dataDir;
  if (!throwaway || options->dataDir) {
    dataDir = engine::resolveDataDir(options->dataDir);
    if (const std::string problem = engine::prepareDataDir(dataDir); !problem.empty()) {
      std::fprintf(stderr, "tridrive: %s\n", problem.c_str());
      return 2;
    }
  }

  engine::World world({.dataDir = dataDir, .seed = options->seed, .logToStderr = !options->script && !demo});
  world.setSeed(options->seed);
  world.app().version = kVersion;
  if (const std::string problem = career::prepareCoinKey(world.settings()); !problem.empty()) {
    std::fprintf(stderr, "tridrive: %s\n", problem.c_str());
    return 2;
  }
  scenes::registerAll(world);
  world.prefs().addFailureListener(engine::printPrefFailure);
  world.files().saves().addFailureListener(
      [](const std::string& why) { std::fprintf(stderr, "tridrive: a save failed: %s\n", why.c_str()); });

  // Every run that played frames can report where their time went.
  const auto finish = [&](int status) {
    if (options->profile) engine::printFrameProfile(world.profile(), std::cerr);
    return status;
  };
  if (options->listScenes) return listScenes(world);

#if TRIDRIVE_WITH_FRONTEND
  if (window) {
    std::string problem;
    auto screen =
        frontend::Frontend::open(world, {.fullscreen = options->fullscreen, .fast = options->fast}, problem);
    if (!screen) {
      std::fprintf(stderr, "tridrive: cannot open a window: %s\n", problem.c_str());
      if (wantsWindow || options->script) return 1;
      std::fprintf(stderr, "tridrive: running the headless demo instead\n");
      return finish(runDemo(world));
    }
    if (options->benchFrames > 0)
      return finish(screen->runBench(options->benchFrames, std::cout, options->benchScene));
    if (options->script) {
      const auto input = app::windowInputOf(*screen);
      return finish(runScript(
          world, *options->script, *scriptText,
          [&screen](const std::filesystem::path& file) { return screen->saveScreenshot(file); },
          [&screen] { screen->present(); }, input.get()));
    }
    return finish(screen->run());
  }
#endif

  if (options->script) return finish(runScript(world, *options->script, *scriptText, nullptr, nullptr));
  return finish(runDemo(world));
}
