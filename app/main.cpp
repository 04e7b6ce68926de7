// The Tridrive executable. Headless modes:
//   tridrive [--data-dir DIR] [--seed N]   the demo: a hover race on "Marcury" flown by the
//                                          autopilot (in a throwaway data directory unless one
//                                          is given)
//   tridrive --headless --script FILE [--data-dir DIR] [--seed N]
//   tridrive --list-scenes
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "career/save/coin_cipher.hpp"
#include "engine/files.hpp"
#include "engine/frame_profile.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/world.hpp"
#include "scenes/scenes.hpp"
#include "scenes/space/demo_race.hpp"

namespace {

struct Options {
  bool headless = false;
  bool listScenes = false;
  std::optional<std::string> script;
  std::optional<std::filesystem::path> dataDir;
  std::uint64_t seed = 1;
  bool profile = false;  // --profile: the frame loop's time per phase on stderr at the end
};

int usage(const char* message) {
  std::fprintf(stderr,
               "tridrive: %s\nusage: tridrive [--headless --script FILE] [--data-dir DIR] [--seed N] "
               "[--list-scenes] [--profile]\n",
               message);
  return 2;
}

std::optional<Options> parse(int argc, char** argv, int& exitCode) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--list-scenes") {
      options.listScenes = true;
    } else if (arg == "--profile") {
      options.profile = true;
    } else if (arg == "--script") {
      const char* v = value();
      if (!v) return exitCode = usage("--script needs a file"), std::nullopt;
      options.script = v;
    } else if (arg == "--data-dir") {
      const char* v = value();
      if (!v) return exitCode = usage("--data-dir needs a directory"), std::nullopt;
      options.dataDir = v;
    } else if (arg == "--seed") {
      const char* v = value();
      const std::string_view text = v ? v : "";
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), options.seed);
      if (!v || ec != std::errc() || end != text.data() + text.size())
        return exitCode = usage("--seed needs a whole number"), std::nullopt;
    } else {
      return exitCode = usage(("unknown option " + std::string(arg)).c_str()), std::nullopt;
    }
  }
  return options;
}

int listScenes(engine::World& world) {
  const auto names = world.sceneRegistry().names();
  std::printf("Tridrive scenes (%zu):\n", names.size());
  for (const auto& name : names) std::printf("  %s\n", name.c_str());
  return 0;
}

int runScript(engine::World& world, const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "tridrive: cannot read the script %s\n", file.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  engine::scenario::Driver driver(world, std::cout);
  scenes::addScenarioVerbs(driver);
  const auto result = driver.runScript(text.str(), file);
  if (!result) std::fprintf(stderr, "%s\n", result.message.c_str());
  return result.exitCode();
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = parse(argc, argv, exitCode);
  if (!options) return exitCode;

  // The demo keeps out of the player's own store unless told where to play.
  const bool demo = !options->script && !options->listScenes;
  std::filesystem::path dataDir;
  if (!demo || options->dataDir) {
    dataDir = engine::resolveDataDir(options->dataDir);
    if (const std::string problem = engine::prepareDataDir(dataDir); !problem.empty()) {
      std::fprintf(stderr, "tridrive: %s\n", problem.c_str());
      return 2;
    }
  }

  engine::World world({.dataDir = dataDir, .seed = options->seed, .logToStderr = !options->script && !demo});
  world.setSeed(options->seed);
  if (const std::string problem = career::prepareCoinKey(world.settings()); !problem.empty()) {
    std::fprintf(stderr, "tridrive: %s\n", problem.c_str());
    return 2;
  }
  scenes::registerAll(world);

  const int status = options->script       ? runScript(world, *options->script)
                     : options->listScenes ? listScenes(world)
                                           : (scenes::space::runDemoRace(world, std::cout) ? 0 : 1);
  if (options->profile) engine::printFrameProfile(world.profile(), std::cerr);
  return status;
}
