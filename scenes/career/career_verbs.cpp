/*
 * Registers scenario commands that read, change, check and print single fields of the career saved
 * on disk, and a condition that tests what the paint brush is doing. Each command pairs a syntax
 * checker with a runner, and the runners index words and dereference parsed paths on the strength
 * of that check. A path is split into steps, tried on a first-run record, then walked through the
 * JSON read afresh from the file. Changes go back through the career's own reader and writer. The
 * balance is the special case: it passes through the coin cipher in both directions.
 */
#include "scenes/career/career_verbs.hpp"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>

#include "career/save/career_defaults.hpp"
#include "career/save/career_save.hpp"
#include "career/save/coin_cipher.hpp"
#include "career/save/json_wrapper.hpp"
#include "engine/files.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/world.hpp"
#include "paint_shop/brush_paint.hpp"

namespace scenes::career {

namespace {

using Json = nlohmann::ordered_json;
using engine::scenario::Check;
using engine::scenario::Command;
using engine::scenario::Driver;
using engine::scenario::Result;
namespace cs = ::career;

constexpr std::string_view kCoins = "Coins";

// Only the bare name counts: "Coins[0]" has an index and goes through the ordinary walk.
bool isCoins(const std::vector<SavePathStep>& steps) {
  return steps.size() == 1 && steps[0].field == kCoins && steps[0].indices.empty();
}

// The value at a path; `clampIndices` walks a template record (every list index reads its first
// entry) to check that the path names a field at all.
const Json* walk(const Json& root, const std::vector<SavePathStep>& steps, bool clampIndices,
                 std::string& error) {
  const Json* at = &root;
  for (const SavePathStep& step : steps) {
    // The const operator[] of nlohmann::json must not be given a missing key, so membership is
    // tested first; a path that goes on below a number or string also stops here.
    if (!at->is_object() || !at->contains(step.field)) {
      error = fmt::format("the record has no field \"{}\"", step.field);
      return nullptr;
    }
    at = &(*at)[step.field];
    for (std::size_t index : step.indices) {
      if (!at->is_array()) {
        error = fmt::format("\"{}\" is not a list", step.field);
        return nullptr;
      }
      if (at->empty()) {
        error = fmt::format("\"{}\" is empty", step.field);
        return nullptr;
      }
      const std::size_t i = clampIndices ? 0 : index;
      if (i >= at->size()) {
        error = fmt::format("{}[{}] is past its end ({} entries)", step.field, index, at->size());
        return nullptr;
      }
      at = &(*at)[i];
    }
  }
  // The result points into `root`, so it is good only while `root` lives.
  return at;
}

// Built once, on the first call, by writing a default career to text and parsing it back, so the
// field names are those of the real file rather than a second list kept here.
const Json& templateRecord() {
  // The shape of a first-run record; values do not matter here.
  static const Json record = [] {
    cs::GameData data;
    data.levels = cs::defaultLevels();
    data.spec = cs::defaultCars(cs::Color{1, 1, 1, 1});
    data.Coins = "";
    return Json::parse(cs::writeJsonText(cs::JsonWrapper{data}))["gameData"];
  }();
  return record;
}

// Returns the complaint, or nothing when the path is good. Indices are clamped here, so
// levels.levels[99] passes and is found to be past the end only when the file itself is read.
std::optional<std::string> validatePath(const std::string& path) {
  const auto steps = parseSavePath(path);
  if (!steps) return fmt::format("\"{}\" is not a save path (like levels.levels[1])", path);
  if (isCoins(*steps)) return std::nullopt;
  std::string error;
  if (!walk(templateRecord(), *steps, true, error)) return fmt::format("\"{}\": {}", path, error);
  return std::nullopt;
}

struct FileRecord {
  std::optional<Json> gameData;
  std::string error;
};

// Reads the file anew on each call, so a check sees what is on disk and not what the running game
// holds in memory.
FileRecord readFile(engine::World& world) {
  const auto text = world.files().readText(cs::CareerSave::kFileName);
  if (!text) return {std::nullopt, "no save file"};
  try {
    Json json = Json::parse(*text);
    if (!json.contains("gameData")) return {std::nullopt, "the file has no gameData"};
    return {std::move(json["gameData"]), {}};
  } catch (const std::exception& e) {
    return {std::nullopt, std::string("the file is not JSON: ") + e.what()};
  }
}

// Strings come back without the quotes dump() would add, so they compare with the bare word in a
// scenario.
std::string describe(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

// The field's value as text ("Coins" decrypted), or why there is none.
std::optional<std::string> readField(engine::World& world, const std::string& path, std::string& error) {
  const FileRecord file = readFile(world);
  if (!file.gameData) {
    error = file.error;
    return std::nullopt;
  }
  const auto steps = *parseSavePath(path);
  const Json* value = walk(*file.gameData, steps, false, error);
  if (!value) return std::nullopt;
  if (isCoins(steps)) {
    if (!value->is_string()) {
      error = "Coins is " + value->dump();
      return std::nullopt;
    }
    // The key has to be made from the same settings setField encrypts with, or a balance set there
    // could not be read back.
    const auto coins = cs::Decrypt(value->get<std::string>(), cs::coinKey(world.settings()));
    if (!coins) {
      error = "Coins do not decrypt: " + coins.error;
      return std::nullopt;
    }
    return std::to_string(*coins.value);
  }
  return describe(*value);
}

// Equal text matches at once; otherwise both sides must be numbers within 1e-4, scaled by the
// wanted value once its size exceeds 1. Wanting 0.5 accepts 0.50005, and wanting 250 accepts a
// difference of 0.025.
bool sameValue(const std::string& want, const std::string& actual) {
  if (want == actual) return true;
  const auto a = engine::scenario::parseNumber(want);
  const auto b = engine::scenario::parseNumber(actual);
  return a && b && std::abs(*a - *b) <= 1e-4 * std::max(1.0, std::abs(*a));
}

Result setField(engine::World& world, const std::string& path, const std::string& text) {
  FileRecord file = readFile(world);
  if (!file.gameData) return Result::fail("save set: " + file.error);
  const auto steps = *parseSavePath(path);
  std::string error;
  const Json* found = walk(*file.gameData, steps, false, error);
  if (!found) return Result::fail("save set " + path + ": " + error);
  // The cast is allowed because walk points into `file`, a local that is not const; assigning to
  // `target` therefore edits *file.gameData in place.
  Json& target = const_cast<Json&>(*found);
  if (isCoins(steps)) {
    auto coins = cs::Encrypt(text, cs::coinKey(world.settings()));
    if (!coins) return Result::fail("save set Coins: " + coins.error);
    target = *coins.value;
  } else if (target.is_boolean()) {
    if (text != "true" && text != "false")
      return Result::fail(fmt::format("save set {}: \"{}\" is not true or false", path, text));
    target = text == "true";
  } else if (target.is_number_integer()) {
    const auto v = engine::scenario::parseInteger(text);
    if (!v) return Result::fail(fmt::format("save set {}: \"{}\" is not a whole number", path, text));
    target = *v;
  } else if (target.is_number()) {
    // The value now in the file decides how the text is read. Whole numbers were taken above,
    // since is_number is true for them too, so only decimals get here.
    const auto v = engine::scenario::parseNumber(text);
    if (!v) return Result::fail(fmt::format("save set {}: \"{}\" is not a number", path, text));
    target = *v;
  } else if (target.is_string()) {
    target = text;
  } else {
    return Result::fail("save set " + path + ": only single values can be set");
  }
  // Through the record's own reader and writer, so the file stays a valid career.
  Json whole;
  // Only gameData is carried over, wrapped again for the reader. Nothing is written until it has
  // parsed, so a refused value leaves the old file as it was.
  whole["gameData"] = *file.gameData;
  auto parsed = cs::readJsonText(whole.dump());
  if (!parsed.wrapper) return Result::fail("save set " + path + ": " + parsed.error);
  if (!world.files().writeText(cs::CareerSave::kFileName, cs::writeJsonText(*parsed.wrapper)))
    return Result::fail("save set: the file could not be written");
  return Result::ok();
}

}  // namespace

// Splits from left to right: "spec[0].carColor.r" gives spec with index 0, then carColor and r
// with none. Empty names fail, so "a..b" and "a." are refused.
std::optional<std::vector<SavePathStep>> parseSavePath(const std::string& path) {
  std::vector<SavePathStep> steps;
  std::size_t i = 0;
  while (true) {
    SavePathStep step;
    while (i < path.size() && (std::isalnum(static_cast<unsigned char>(path[i])) || path[i] == '_'))
      step.field += path[i++];
    if (step.field.empty()) return std::nullopt;
    while (i < path.size() && path[i] == '[') {
      ++i;
      std::string digits;
      while (i < path.size() && std::isdigit(static_cast<unsigned char>(path[i]))) digits += path[i++];
      // At most six digits keeps the number well inside what std::stoul can return; without the
      // limit a very long one would throw.
      if (digits.empty() || digits.size() > 6 || i >= path.size() || path[i] != ']') return std::nullopt;
      ++i;
      step.indices.push_back(std::stoul(digits));
    }
    steps.push_back(std::move(step));
    if (i == path.size()) return steps;
    // After a name and its indices only the end or a dot may follow, so "a[1]b" is refused.
    if (path[i] != '.') return std::nullopt;
    ++i;
  }
}

void addCareerVerbs(Driver& driver) {
  driver.addVerb(
      "save",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() == 2 && c[1] == "default") return std::nullopt;
        if (c.size() == 4 && c[1] == "set") return validatePath(c[2]);
        return "usage: save default | save set PATH VALUE";
      },
      [](Driver& d, const Command& c) {
        engine::World& world = d.world();
        if (c[1] == "set") return setField(world, c[2], c[3]);
        cs::GameData data = cs::defaultGameData(cs::Color{1, 1, 1, 1}, cs::coinKey(world.settings()));
        if (!cs::CareerSave(world.files(), cs::SaveHolder::CarGameManager).SaveJsonData(data))
          return Result::fail("save default: the file could not be written");
        return Result::ok();
      });
  driver.addCondition(
      "save",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() == 2) return engine::scenario::validateSaveStatus(c);  // save saved|failing
        if (c.size() != 3) return "usage: save PATH VALUE | save saved|failing";
        return validatePath(c[1]);
      },
      [](Driver& d, const Command& c) {
        // Two words ask about the state of saving rather than a field, which the engine's own
        // check answers.
        if (c.size() == 2) return engine::scenario::checkSaveStatus(d, c);
        std::string error;
        const auto value = readField(d.world(), c[1], error);
        if (!value) return Check{false, c[1] + " = " + c[2], error};
        return Check{sameValue(c[2], *value), c[2], *value};
      });
  // The paint shop's brush is up and aims at an object: shown, and the line it throws its
  // picture along meets that object (or a part of it) first ("expect brush on #Car1Body"); or
  // it throws sticker N (counted from 1, as the list shows them).
  driver.addCondition(
      "brush",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() == 3 && c[1] == "sticker" && engine::scenario::parseInteger(c[2])) return std::nullopt;
        if (c.size() != 3 || c[1] != "on") return "usage: brush on PATH | brush sticker N";
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        if (c[1] == "sticker") {
          const auto* painter = d.world().instance<paint_shop::BrushPaint>();
          // BrushInt counts from 0 and the scenario from 1: BrushInt 2 reads "sticker 3". The
          // comparison is on text, so "03" would not match.
          const std::string actual = painter ? fmt::format("sticker {}", painter->BrushInt + 1) : "no brush";
          return Check{actual == "sticker " + c[2], "sticker " + c[2], actual};
        }
        const std::string expected = "the brush on " + c[2];
        std::string error;
        const engine::GameObject* target = d.resolve(c[2], error);
        if (!target) return Check{false, expected, error};
        const auto* painter = d.world().instance<paint_shop::BrushPaint>();
        if (!painter || !painter->Brush) return Check{false, expected, "no brush in this scene"};
        if (!painter->brushShown()) return Check{false, expected, "the brush is hidden"};
        const engine::Transform& aim = painter->Brush->transform();
        const auto hit = d.world().physics().raycast(aim.position(), aim.forward());
        if (!hit || !hit->collider) return Check{false, expected, "it aims at nothing"};
        const engine::GameObject& met = hit->collider->gameObject();
        bool onTarget = false;
        // Climbs from the object hit through its ancestors, so hitting a child of the target
        // counts, while hitting the target's parent does not.
        for (const engine::GameObject* o = &met; o && !onTarget; o = o->parent()) onTarget = o == target;
        return Check{onTarget, expected, "it aims at " + met.name()};
      });
  driver.addPrint(
      "save",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 2) return "usage: print save PATH";
        return validatePath(c[1]);
      },
      [](Driver& d, const Command& c) {
        std::string error;
        const auto value = readField(d.world(), c[1], error);
        // An unreadable field prints its reason in brackets and the command still succeeds, so
        // printing does not fail a scenario.
        d.out() << c[1] << " = " << (value ? *value : "(" + error + ")") << '\n';
        return Result::ok();
      });
}

}  // namespace scenes::career
