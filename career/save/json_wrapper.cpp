#include "career/save/json_wrapper.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <span>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/log.hpp"

namespace career {

namespace {

using Json = nlohmann::ordered_json;

// Each record's keys, once, in file order. `visit(key, field)` is called for every field; the
// same list serves writing (const record) and reading (mutable record).
template <typename R, typename V>
requires std::is_same_v<std::remove_const_t<R>, Color>
void fields(R& c, V&& visit) {
  visit("r", c.r);
  visit("g", c.g);
  visit("b", c.b);
  visit("a", c.a);
}

template <typename R, typename V>
requires std::is_same_v<std::remove_const_t<R>, Specification>
void fields(R& s, V&& visit) {
  visit("carName", s.carName);
  visit("acceleration", s.acceleration);
  visit("topSpeed", s.topSpeed);
  visit("handling", s.handling);
  visit("nitro", s.nitro);
  visit("price", s.price);
  visit("purchase", s.purchase);
  visit("updateCount", s.updateCount);
  visit("updatePurchase1", s.updatePurchase1);
  visit("updatePurchase2", s.updatePurchase2);
  visit("updatePurchase3", s.updatePurchase3);
  visit("tex1", s.tex1);
  visit("tex2", s.tex2);
  visit("tex3", s.tex3);
  visit("tex4", s.tex4);
  visit("tex1Price", s.tex1Price);
  visit("tex2Price", s.tex2Price);
  visit("tex3Price", s.tex3Price);
  visit("tex4Price", s.tex4Price);
  visit("selectedTex", s.selectedTex);
  visit("carColor", s.carColor);
}

template <typename R, typename V>
requires std::is_same_v<std::remove_const_t<R>, Levels>
void fields(R& l, V&& visit) {
  visit("levels", l.levels);
  visit("stars", l.stars);
  visit("racePosition", l.racePosition);
  visit("difficulty", l.difficulty);
  visit("laps", l.laps);
  visit("RaceType", l.RaceType);
  visit("Map", l.Map);
  visit("SelectedMap", l.SelectedMap);
  visit("totalStars", l.totalStars);
  visit("LastPlayedMap", l.LastPlayedMap);
  visit("levelMeters", l.levelMeters);
  visit("textureWin", l.textureWin);
  visit("win_Top", l.win_Top);
  visit("win_Nitro", l.win_Nitro);
  visit("win_Handling", l.win_Handling);
  visit("timeInSec", l.timeInSec);
}

template <typename R, typename V>
requires std::is_same_v<std::remove_const_t<R>, GameData>
void fields(R& d, V&& visit) {
  visit("date", d.date);
  visit("time", d.time);
  visit("Coins", d.Coins);
  visit("spec", d.spec);
  visit("levels", d.levels);
  visit("Sound", d.Sound);
  visit("Music", d.Music);
  visit("selectedCar", d.selectedCar);
}

template <typename R, typename V>
requires std::is_same_v<std::remove_const_t<R>, JsonWrapper>
void fields(R& w, V&& visit) { visit("gameData", w.gameData); }

template <typename T>
concept Record = requires(T& record) {
  fields(record, [](const char*, auto&) {});
};

// The keys without which a record is not a career: the coin balance, the cars and the per-level
// lists that the menu and the race index. A file that lacks one would be read as an empty career
// and then saved over the player's (other keys keep their defaults, for other versions' files).
constexpr const char* kRequiredOfGameData[] = {"Coins", "spec", "levels"};
constexpr const char* kRequiredOfLevels[] = {
    "levels",      "stars",         "racePosition", "difficulty", "laps",      "RaceType",     "Map",
    "SelectedMap", "LastPlayedMap", "textureWin",   "win_Top",    "win_Nitro", "win_Handling", "timeInSec"};
constexpr const char* kRequiredOfCar[] = {"carName", "purchase"};
constexpr const char* kRequiredOfWrapper[] = {"gameData"};
std::span<const char* const> requiredKeys(const GameData&) { return kRequiredOfGameData; }
std::span<const char* const> requiredKeys(const Levels&) { return kRequiredOfLevels; }
std::span<const char* const> requiredKeys(const Specification&) { return kRequiredOfCar; }
std::span<const char* const> requiredKeys(const JsonWrapper&) { return kRequiredOfWrapper; }
std::span<const char* const> requiredKeys(const Color&) { return {}; }

// ---- writing

// The double nearest to the float's shortest decimal form, so the JSON writer (which prints the
// shortest form of a double) prints "2.4" for 2.4f rather than the float's exact binary value.
double shortestDouble(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double result = 0.0;
  std::from_chars(text, written.ptr, result);
  return result;
}

class Writer {
 public:
  Json write(const std::string& value) { return value; }
  Json write(int value) { return value; }
  Json write(bool value) { return value; }
  Json write(float value) {
    if (!std::isfinite(value)) {
      if (!warned_) engine::logWarning("A number in the career record is not finite; it is saved as 0");
      warned_ = true;
      return 0.0;
    }
    return shortestDouble(value);
  }
  Json write(const std::optional<std::string>& value) { return value ? Json(*value) : Json(nullptr); }

  template <typename T>
  Json write(const std::vector<T>& values) {
    Json array = Json::array();
    for (std::size_t i = 0; i < values.size(); ++i) {
      // A copy, not a reference: std::vector<bool> hands out proxies.
      const T value = values[i];  // NOLINT(performance-unnecessary-copy-initialization)
      array.push_back(write(value));
    }
    return array;
  }

  template <Record R>
  Json write(const R& record) {
    Json object = Json::object();
    fields(record, [&](const char* key, const auto& field) { object[key] = write(field); });
    return object;
  }

 private:
  bool warned_ = false;  // one warning per save is enough
};

// ---- reading

// Reads a JSON value into a record field, keeping the first problem with the path that led to it.
class Reader {
 public:
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::vector<std::string>& missing() const { return missing_; }

  void read(const Json& j, std::string& out) {
    if (!j.is_string()) return fail("expected a string", j);
    out = j.get<std::string>();
  }

  void read(const Json& j, std::optional<std::string>& out) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) return fail("expected a string or null", j);
    out = j.get<std::string>();
  }

  void read(const Json& j, bool& out) {
    if (!j.is_boolean()) return fail("expected true or false", j);
    out = j.get<bool>();
  }

  void read(const Json& j, int& out) {
    if (!j.is_number_integer()) return fail("expected an integer", j);
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    if (j.is_number_unsigned()) {
      const auto value = j.get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(kMax)) return fail("integer out of the 32-bit range", j);
      out = static_cast<int>(value);
      return;
    }
    const auto value = j.get<std::int64_t>();
    if (value < kMin || value > kMax) return fail("integer out of the 32-bit range", j);
    out = static_cast<int>(value);
  }

  void read(const Json& j, float& out) {
    if (!j.is_number()) return fail("expected a number", j);
    const double value = j.get<double>();
    // Anything below FLT_MAX plus half its step rounds to a finite float (the shortest text of
    // FLT_MAX itself, 3.4028235e+38, lies just above FLT_MAX).
    constexpr double kLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    if (!std::isfinite(value) || std::fabs(value) >= kLimit) {
      return fail("number out of the 32-bit float range", j);
    }
    out = static_cast<float>(value);
  }

  template <typename T>
  void read(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) return fail("expected a list", j);
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size() && !failed(); ++i) {
      path_.push_back("[" + std::to_string(i) + "]");
      T element{};
      read(j[i], element);
      out.push_back(element);
      path_.pop_back();
    }
  }

  // Keys present in the text overwrite the record's defaults; others keep them.
  template <Record R>
  void read(const Json& j, R& record) {
    if (!j.is_object()) return fail("expected an object", j);
    fields(record, [&](const char* key, auto& field) {
      if (failed()) return;
      const auto it = j.find(key);
      if (it == j.end()) return;
      path_.push_back(path_.empty() ? std::string(key) : "." + std::string(key));
      read(*it, field);
      path_.pop_back();
    });
    for (const char* key : requiredKeys(record)) {
      if (j.find(key) == j.end()) missing_.push_back(where() + (path_.empty() ? "" : ".") + key);
    }
  }

 private:
  std::string where() const {
    std::string text;
    for (const auto& part : path_) text += part;
    return text;
  }

  void fail(const char* what, const Json& found) {
    const std::string at = where();
    error_ = (at.empty() ? std::string("the top level") : at) + ": " + what + ", found " + found.type_name();
  }

  std::vector<std::string> path_;
  std::string error_;
  std::vector<std::string> missing_;
};

}  // namespace

std::string writeJsonText(const JsonWrapper& wrapper) {
  Writer writer;
  // Four spaces per level; bytes that are not UTF-8 become U+FFFD rather than failing the save.
  return writer.write(wrapper).dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
}

namespace {

// Clips a library message that may quote a whole bad token (an unterminated string can be
// megabytes long) so that a log line stays readable.
std::string clipped(std::string text) {
  constexpr std::size_t kMaxMessage = 240;
  if (text.size() <= kMaxMessage) return text;
  text.resize(kMaxMessage);
  return text + "... (cut)";
}

// The deepest nesting of arrays and objects outside strings, stopping early once past `limit`.
// The record itself needs five levels; the parsed value is copied recursively, so a file nested
// far deeper would exhaust the stack.
std::size_t nestingDepth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inString) {
      if (ch == '\\') {
        ++i;
      } else if (ch == '"') {
        inString = false;
      }
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

namespace {
JsonReadResult damagedText(std::string why) { return {std::nullopt, std::move(why), {}}; }
}  // namespace

JsonReadResult readJsonText(std::string_view text) {
  if (text.size() > kMaxSaveFileBytes) {
    return damagedText("the file holds " + std::to_string(text.size()) +
                       " bytes, more than a career record (" + std::to_string(kMaxSaveFileBytes) + ")");
  }
  if (nestingDepth(text, kMaxNesting) > kMaxNesting) {
    return damagedText("values are nested deeper than a career record (" + std::to_string(kMaxNesting) +
                       " levels)");
  }
  // The JSON reader takes a NUL byte for the end of the text and would drop whatever follows; no
  // JSON text holds one.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    return damagedText("a NUL byte at offset " + std::to_string(nul) + " (the text is not JSON past it)");
  }
  // Every exception of the JSON library (a number too large for a double, bad UTF-8, ...) means
  // the text is damaged; none may escape to the holders.
  try {
    // The library keeps the last of two equal keys, so a record followed by an empty duplicate
    // would read as an empty career: a key twice in one object, at any level, is damage.
    std::vector<std::unordered_set<std::string>> keysOfOpenObjects;
    std::string duplicate;
    const Json::parser_callback_t noDuplicates = [&](int, Json::parse_event_t event, Json& parsed) {
      switch (event) {
        case Json::parse_event_t::object_start:
          keysOfOpenObjects.emplace_back();
          break;
        case Json::parse_event_t::object_end:
          if (!keysOfOpenObjects.empty()) keysOfOpenObjects.pop_back();
          break;
        case Json::parse_event_t::key:
          if (!keysOfOpenObjects.empty() &&
              !keysOfOpenObjects.back().insert(parsed.get<std::string>()).second && duplicate.empty())
            duplicate = parsed.get<std::string>();
          break;
        default:
          break;
      }
      return true;
    };
    const Json root = Json::parse(text.begin(), text.end(), noDuplicates);
    if (!duplicate.empty())
      return damagedText(clipped("the key \"" + duplicate + "\" appears twice in one object"));
    if (!root.is_object())
      return damagedText(std::string("the top level: expected an object, found ") + root.type_name());
    // Valid JSON without a career (an empty object, another program's file) is not a record: a
    // save over it would silently replace whatever the player had.
    if (!root.contains("gameData")) return damagedText("the top level: no \"gameData\" record");
    Reader reader;
    JsonWrapper wrapper;
    reader.read(root, wrapper);
    if (reader.failed()) return damagedText(clipped(reader.error()));
    return {std::move(wrapper), {}, reader.missing()};
  } catch (const Json::exception& error) {
    return damagedText(clipped(error.what()));
  } catch (const std::bad_alloc&) {
    return damagedText("the file is too large to read");
  }
}

}  // namespace career
