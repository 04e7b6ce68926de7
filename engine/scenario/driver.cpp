/*
 * Runs text scripts against a World. A line is split into words by tokenize, checked by validate
 * and carried out by execute, which looks the verb up in tables filled by addVerb, addCondition
 * and addPrint. Checking has to come first: execute, evaluate and the registered verbs dereference
 * lookups and parsed numbers without testing them again. A whole script is checked before its
 * first command runs, while run() handles a single line. Messages gain their prefix on the way
 * out, first the line number, then the script's source name.
 */
#include "engine/scenario/driver.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

#include "engine/files.hpp"
#include "engine/pref_store.hpp"
#include "engine/save_status.hpp"
#include "engine/world.hpp"

namespace engine::scenario {

namespace {

// The command's words as echoed in a message: clipped, control bytes escaped.
std::string join(const std::vector<std::string>& words, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < words.size(); ++i) {
    if (!out.empty()) out += ' ';
    out += words[i];
  }
  const std::string quoted = quoteInput(out);
  // Strips the quotes quoteInput put around the text. The last quote is the closing one even for
  // clipped text, because the " (cut, N bytes in all)" note after it contains none; that note is
  // kept.
  return quoted.substr(1, quoted.rfind('"') - 1) + quoted.substr(quoted.rfind('"') + 1);
}

Result syntax(const Command& c, std::string message) {
  return {Outcome::SyntaxError, fmt::format("{}: {}", c.line, message)};
}

// A pref's value in its stored type, as the script would write it.
std::string prefText(PrefStore& prefs, const std::string& key) {
  // A key with no stored type is shown through getInt.
  switch (prefs.typeOf(key).value_or(PrefType::Int)) {
    case PrefType::Int:
      return std::to_string(prefs.getInt(key));
    case PrefType::Float:
      return fmt::format("{}", prefs.getFloat(key));
    case PrefType::String:
      return prefs.getString(key);
  }
  return {};
}

// "until COND [within S]": the condition, and the seconds when "within" is given (NaN when
// they are not a number, so validation can reject them).
struct UntilParts {
  Command condition;
  std::optional<double> within;
};

UntilParts untilParts(const Command& command) {
  UntilParts parts{conditionOf(command, 1), std::nullopt};
  const std::size_t n = command.size();
  // "until pref coins 5 within 2" has n = 6, so word 4 is "within" and word 5 the limit. The
  // condition starts as five words and is cut to n - 3 = 3: "pref coins 5". For "until within 2"
  // nothing is left, which validateCondition reports as a missing condition.
  if (n >= 3 && command[n - 2] == "within") {
    parts.within = parseNumber(command[n - 1]).value_or(std::nan(""));
    parts.condition.words.resize(n - 3);
  }
  return parts;
}

}  // namespace

std::optional<int> parseInt32(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end has to be compared too:
  // "12x" would otherwise read as 12. Leading blanks and a leading "+" are refused as well.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> parseFloat(std::string_view text) {
  const auto value = parseNumber(text);
  // Converting a double beyond the float range is undefined, and would store inf anyway.
  if (!value || std::fabs(*value) > static_cast<double>(std::numeric_limits<float>::max()))
    return std::nullopt;
  return static_cast<float>(*value);
}

std::string quoteInput(std::string_view text) {
  constexpr std::size_t kShown = 200;
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    // Made unsigned so that bytes from 0x80 up, as in UTF-8 text, do not turn negative where char
    // is signed and get escaped as control bytes. A tab comes out as \x09.
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch < 0x20 || ch == 0x7f) {
      out += fmt::format("\\x{:02X}", ch);
    } else {
      out += static_cast<char>(ch);
    }
  }
  out += '"';
  if (text.size() > kShown) out += fmt::format(" (cut, {} bytes in all)", text.size());
  return out;
}

std::optional<long long> parseInteger(std::string_view text) {
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
  // Digits only, which also turns away "-0", a text parseInteger would accept as 0. The upper
  // limit is that of long long, not of the unsigned result.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const auto value = parseInteger(text);  // fails on overflow
  if (!value || *value < 0) return std::nullopt;
  return static_cast<std::uint64_t>(*value);
}

std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads "inf" and "nan" as valid doubles; the isfinite test refuses them so that
  // range checks and deadlines get ordinary numbers.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::string> validateSaveStatus(const Command& c) {
  if (c.size() != 2 || (c[1] != "saved" && c[1] != "failing")) return "usage: save saved|failing";
  return std::nullopt;
}

Check checkSaveStatus(Driver& d, const Command& c) {
  const SaveStatus& saves = d.world().files().saves();
  const bool failing = saves.failing();
  // Comparing two booleans serves both words: "save saved" is met when failing is false and the
  // word is not "failing". The actual text lists the failed files, so an unmet "saved" explains
  // itself.
  return Check{failing == (c[1] == "failing"), c[1], failing ? "failing: " + saves.failure() : "saved"};
}

// The count includes the command's own first word. Conditions and print forms are counted after
// "expect", "until" or "print" has been taken off, so "expect pref KEY VALUE" is checked as
// exactly 3.
Driver::Validator exactly(std::size_t words, std::string usage) {
  return [words, usage](const Command& c) -> std::optional<std::string> {
    if (c.size() != words) return "usage: " + usage;
    return std::nullopt;
  };
}

// `first` may be at most the number of words. A lone "expect" gives a condition without words,
// which validateCondition must see before evaluate does. The line number is carried over so that
// messages still point at the script line.
Command conditionOf(const Command& command, std::size_t first) {
  Command condition;
  condition.line = command.line;
  condition.words.assign(command.words.begin() + static_cast<std::ptrdiff_t>(first), command.words.end());
  return condition;
}

Driver::Driver(World& world, std::ostream& out) : world_(world), out_(out) {
  registerCoreVerbs();
  registerUiVerbs(*this);
}

// Splits a line at blanks, with double quotes keeping blanks inside one word: call "Start Gate"
// Gate.Open # note gives three words. A quote is special only where a word begins, so a"b stays as
// written, and "" gives an empty word rather than none.
std::optional<std::vector<std::string>> Driver::tokenize(std::string_view line, std::string& error) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    const char ch = line[i];
    // Carriage returns count as blanks, so a script with CRLF line ends, split at '\n' by
    // runScript, leaves no stray character on its last word.
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      ++i;
    } else if (ch == '#' &&
               (words.empty() || i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t')) {
      break;  // a comment: "#" opening the line, or "# ..." after a command ("#Name" is a path)
    } else if (ch == '"') {
      std::string word;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word += line[i++];
        }
      }
      if (!closed) {
        error = "unterminated quoted string";
        return std::nullopt;
      }
      words.push_back(std::move(word));
    } else {
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      words.emplace_back(line.substr(start, i - start));
    }
  }
  return words;
}

// Registering a name again replaces the earlier entry, so the order of registration decides which
// one is used.
void Driver::addVerb(std::string name, Validator validator, Verb verb) {
  verbs_[std::move(name)] = Entry{std::move(validator), std::move(verb)};
}
// Hands out copies, so a caller can keep using the old pair after putting another entry under the
// same name, for example one that wraps it.
std::optional<std::pair<Driver::Validator, Driver::Verb>> Driver::verbNamed(std::string_view name) const {
  const auto it = verbs_.find(name);
  if (it == verbs_.end()) return std::nullopt;
  return std::pair{it->second.validator, it->second.verb};
}

void Driver::addCondition(std::string name, Validator validator, Condition condition) {
  conditions_[std::move(name)] = ConditionEntry{std::move(validator), std::move(condition)};
}
void Driver::addPrint(std::string name, Validator validator, Verb verb) {
  prints_[std::move(name)] = Entry{std::move(validator), std::move(verb)};
}

std::optional<std::string> Driver::validateCondition(const Command& condition) const {
  if (condition.words.empty()) return "a condition is missing";
  auto it = conditions_.find(condition.verb());
  if (it == conditions_.end()) return fmt::format("unknown condition {}", quoteInput(condition.verb()));
  return it->second.validator(condition);
}

// Returns the problem, or nothing when the command may run. The words handled by name here come
// before the table, so a verb registered as "expect", "until", "repeat", "end" or "print" would
// not be reached.
std::optional<std::string> Driver::validate(const Command& command) const {
  const std::string& verb = command.verb();
  if (verb == "expect") return validateCondition(conditionOf(command, 1));
  if (verb == "until") {
    const UntilParts until = untilParts(command);
    // Written as a negated range so that NaN, which untilParts uses for an unreadable number,
    // fails both comparisons and is refused.
    if (until.within && !(*until.within > 0 && *until.within <= kMaxWaitSeconds))
      return fmt::format("\"within\" needs a number of seconds above 0 and at most {}", kMaxWaitSeconds);
    return validateCondition(until.condition);
  }
  if (verb == "repeat") {
    const auto count = command.size() == 2 ? parseInteger(command[1]) : std::nullopt;
    if (command.size() != 2) return "usage: repeat N";
    if (!count || *count < 0 || *count > kMaxRepeat)
      return fmt::format("{} is not a repeat count from 0 to {}", quoteInput(command[1]), kMaxRepeat);
    return std::nullopt;
  }
  if (verb == "end") {
    if (command.size() != 1) return "usage: end";
    return std::nullopt;
  }
  if (verb == "print") {
    if (command.size() < 2) return "usage: print pref KEY | print text PATH";
    auto it = prints_.find(command[1]);
    if (it == prints_.end()) return fmt::format("unknown print form {}", quoteInput(command[1]));
    // The form's validator sees the words after "print": "print pref KEY" arrives as "pref KEY".
    return it->second.validator(conditionOf(command, 1));
  }
  auto it = verbs_.find(verb);
  if (it == verbs_.end()) return fmt::format("unknown command {}", quoteInput(verb));
  return it->second.validator(command);
}

Result Driver::parse(std::string_view line, int lineNumber, Command& command) const {
  std::string error;
  auto words = tokenize(line, error);
  if (!words) return {Outcome::SyntaxError, fmt::format("{}: {}", lineNumber, error)};
  command = Command{lineNumber, std::move(*words)};
  // A blank or comment line is a success with no words; both callers test for that before asking
  // for the verb.
  if (command.words.empty()) return Result::ok();
  if (auto problem = validate(command)) return syntax(command, *problem);
  return Result::ok();
}

Result Driver::run(std::string_view line, int lineNumber) {
  Command command;
  if (Result parsed = parse(line, lineNumber, command); !parsed) return parsed;
  if (command.words.empty()) return Result::ok();
  // Blocks need the pairing of "repeat" and "end" that runScript builds over all lines, so execute
  // has no branch for either word.
  if (command.verb() == "repeat" || command.verb() == "end")
    return syntax(command, "a repeat block needs a whole script");
  return execute(command);
}

// Works in two passes. The first parses every line and pairs the blocks, so a mistake on the last
// line is reported before anything has touched the world. The second walks the commands by index,
// jumping at "repeat" and "end", and stops at the first command that fails.
Result Driver::runScript(std::string_view text, std::string_view source) {
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of the
  // first command (settings.ini drops it the same way).
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<Command> commands;
  // For each "repeat" the index of its "end" and the other way round.
  std::vector<std::size_t> partner;
  // Indices of the "repeat" commands still waiting for an "end", innermost last.
  std::vector<std::size_t> open;
  int number = 0;
  std::size_t start = 0;
  const auto syntaxError = [&](Result parsed) {
    parsed.message = fmt::format("{}:{}", source, parsed.message);
    return parsed;
  };
  // The bound includes text.size() so that the text after the last '\n' is read even when it is
  // empty; the break below then ends the loop. Blank lines are numbered too, which keeps messages
  // in step with the script.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    Command command;
    if (Result parsed = parse(text.substr(start, end - start), ++number, command); !parsed)
      return syntaxError(parsed);
    if (!command.words.empty()) {
      // Grows together with `commands`, so the two share indices. For "repeat 2", "frames 1",
      // "end" the list ends as {2, 0, 0}: the repeat points at 2, the end at 0, and the 0 of
      // "frames" is just filler.
      partner.push_back(0);
      if (command.verb() == "repeat") {
        open.push_back(commands.size());
      } else if (command.verb() == "end") {
        if (open.empty()) return syntaxError(syntax(command, "\"end\" without a \"repeat\""));
        partner.back() = open.back();
        partner[open.back()] = commands.size();
        open.pop_back();
      }
      commands.push_back(std::move(command));
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  if (!open.empty()) return syntaxError(syntax(commands[open.back()], "\"repeat\" without an \"end\""));

  struct Loop {
    std::size_t start;
    long long left;
  };
  std::vector<Loop> loops;
  // A quit request ends the script without making it a failure by itself; the checks for unsaved
  // prefs and files after the loop still run.
  for (std::size_t i = 0; i < commands.size() && !world_.quitRequested(); ++i) {
    const Command& command = commands[i];
    if (command.verb() == "repeat") {
      const long long count = *parseInteger(command[1]);
      if (count == 0) {
        // Lands on the "end", and the loop's ++i then steps past it, so no Loop entry is left
        // behind for a block that never started.
        i = partner[i];  // skip the block
      } else {
        loops.push_back({i, count});
      }
      continue;
    }
    if (command.verb() == "end") {
      // `left` counts the passes still owed, including the current one. With "repeat 2" the first
      // "end" brings it to 1 and jumps back; ++i then continues behind the "repeat", so the count
      // is not pushed again. The second brings it to 0 and drops the entry. An inner block pushes
      // a fresh count on each outer pass.
      if (--loops.back().left > 0) {
        i = loops.back().start;
      } else {
        loops.pop_back();
      }
      continue;
    }
    Result result = execute(command);
    if (!result) {
      result.message = fmt::format("{}:{}", source, result.message);
      return result;
    }
  }
  // Writes the script made that never reached the disk make the whole run a failure: what it
  // printed or expected was never stored.
  if (const std::string problem = unsavedPrefsProblem(world_.prefs()); !problem.empty()) {
    return Result::fail(fmt::format("{}: {}", source, problem));
  }
  // So do saves of a record file whose last save failed: that state never reached the disk.
  if (const std::string problem = unsavedFilesProblem(world_.files().saves()); !problem.empty()) {
    return Result::fail(fmt::format("{}: {}", source, problem));
  }
  return Result::ok();
}

Result Driver::execute(const Command& command) {
  const std::string& verb = command.verb();
  if (verb == "expect") {
    Check check = evaluate(conditionOf(command, 1));
    if (check.met) return Result::ok();
    return Result::fail(fmt::format("{}: {}: expected {}, actual {}", command.line, join(command.words, 0),
                                    check.expected, check.actual));
  }
  if (verb == "until") {
    const auto [condition, seconds] = untilParts(command);
    const double within = seconds.value_or(defaultWithinSeconds);
    const double deadline = world_.time().unscaledTimePrecise() + within;
    // Tested once before any frame runs, so a condition that already holds costs no game time.
    Check check = evaluate(condition);
    // The limit is measured on the world's unscaled clock. The condition is tested again after
    // each frame and the last result decides, so one met in the very frame that reaches the
    // deadline or requests a quit still succeeds.
    while (!check.met && world_.time().unscaledTimePrecise() < deadline && !world_.quitRequested()) {
      runFrames(1);
      check = evaluate(condition);
    }
    if (check.met) return Result::ok();
    return Result::fail(fmt::format("{}: {}: not met within {} s: expected {}, actual {}", command.line,
                                    join(command.words, 0), within, check.expected, check.actual));
  }
  if (verb == "print") {
    Result r = prints_.find(command[1])->second.verb(*this, conditionOf(command, 1));
    if (!r) r.message = fmt::format("{}: {}", command.line, r.message);
    return r;
  }
  Result r = verbs_.find(verb)->second.verb(*this, command);
  // Verbs return bare messages; the line number is added here, once for all of them.
  if (!r) r.message = fmt::format("{}: {}", command.line, r.message);
  return r;
}

Check Driver::evaluate(const Command& condition) {
  return conditions_.find(condition.verb())->second.condition(*this, condition);
}

void Driver::runFrames(int count) {
  // A quit request is noticed between frames: the hooks still run for the frame that raised it,
  // and the remaining frames are dropped.
  for (int i = 0; i < count && !world_.quitRequested(); ++i) {
    world_.runFrame();
    for (auto& hook : frameHooks_) hook();
  }
}

// `error` is written only when null is returned.
GameObject* Driver::resolve(std::string_view path, std::string& error) {
  GameObject* object = world_.findPath(path);
  if (!object) error = fmt::format("no object at {}", quoteInput(path));
  return object;
}

void Driver::registerCoreVerbs() {
  // One number from `low` to `high` (whole when `integer`).
  auto numberIn = [](std::string usage, bool integer, double low, double high) -> Validator {
    // Captures by value because the validator stays in the verb table long after registerCoreVerbs
    // has returned.
    return [usage, integer, low, high](const Command& c) -> std::optional<std::string> {
      if (c.size() != 2) return "usage: " + usage;
      std::optional<double> value;
      // Whole-number verbs go through parseInteger, so "frames 2.5" is refused while "seconds 2.5"
      // passes.
      if (!integer) {
        value = parseNumber(c[1]);
      } else if (const auto whole = parseInteger(c[1])) {
        value = static_cast<double>(*whole);
      }
      if (!value) return fmt::format("{} is not a valid count", quoteInput(c[1]));
      if (*value < low || *value > high)
        return fmt::format("{} is out of range: {} takes {} to {}", quoteInput(c[1]), c[0], low, high);
      return std::nullopt;
    };
  };

  addVerb(
      "seed",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 2) return "usage: seed N";
        if (!parseSeed(c[1]))
          return fmt::format("{} is not a seed: seed takes a whole number from 0 to {}", quoteInput(c[1]),
                             std::numeric_limits<long long>::max());
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        d.world().setSeed(*parseSeed(c[1]));
        return Result::ok();
      });
  addVerb("fps", numberIn("fps N", true, kMinFps, kMaxFps), [](Driver& d, const Command& c) {
    // A frame time is the inverse of the rate: "fps 50" gives 0.02 s.
    d.world().setFrameTime(1.0f / static_cast<float>(*parseInteger(c[1])));
    return Result::ok();
  });
  addVerb("scene", exactly(2, "scene NAME"), [](Driver& d, const Command& c) {
    if (!d.world().loadSceneNow(c[1]))
      return Result::fail(fmt::format("scene {} is not registered", quoteInput(c[1])));
    return Result::ok();
  });
  addVerb("frames", numberIn("frames N", true, 0, kMaxFrames), [](Driver& d, const Command& c) {
    d.runFrames(static_cast<int>(*parseInteger(c[1])));
    return Result::ok();
  });
  addVerb("seconds", numberIn("seconds S", false, 0, kMaxWaitSeconds), [](Driver& d, const Command& c) {
    // Half a frame is taken off so that rounding in the summed clock cannot add a frame. With
    // frames of 0.02 s, "seconds 0.1" aims at 0.09: 0.08 is still short, 0.10 is enough, so five
    // frames run. "seconds 0" puts the end before the present and runs none.
    const double end =
        d.world().time().unscaledTimePrecise() + *parseNumber(c[1]) - d.world().frameTime() * 0.5;
    while (d.world().time().unscaledTimePrecise() < end && !d.world().quitRequested()) d.runFrames(1);
    return Result::ok();
  });
  addVerb(
      "pref",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 4) return "usage: pref int|float|string KEY VALUE";
        if (c[1] == "int" && !parseInt32(c[3]))
          return fmt::format("{} is not a 32-bit int", quoteInput(c[3]));
        if (c[1] == "float" && !parseFloat(c[3]))
          return fmt::format("{} is not a 32-bit float", quoteInput(c[3]));
        if (c[1] != "int" && c[1] != "float" && c[1] != "string") return "the type is int, float or string";
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        PrefStore& prefs = d.world().prefs();
        // Uses the same parsers as the validator above, so the dereferenced values are known to
        // exist; a new type has to be added in both places.
        if (c[1] == "int")
          prefs.setInt(c[2], *parseInt32(c[3]));
        else if (c[1] == "float")
          prefs.setFloat(c[2], *parseFloat(c[3]));
        else
          prefs.setString(c[2], c[3]);
        return Result::ok();
      });
  addVerb(
      "call",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 3 && c.size() != 4) return "usage: call PATH Component.Operation [ARG]";
        // The first dot separates type and operation, here and in the verb below, so
        // "Gate.Open.Fast" means operation "Open.Fast" of Gate. ".Open" and "Gate." are refused
        // because one half would be empty.
        const auto dot = c[2].find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == c[2].size())
          return fmt::format("{} is not Component.Operation", quoteInput(c[2]));
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        const auto dot = c[2].find('.');
        const std::string type = c[2].substr(0, dot);
        const std::string operation = c[2].substr(dot + 1);
        Component* target = nullptr;
        // "*" finds the component by type alone and insists on exactly one, so a script fails
        // instead of acting on an arbitrary one of several.
        if (c[1] == "*") {
          auto found = d.world().findComponentsByTypeName(type);
          if (found.size() != 1)
            return Result::fail(fmt::format("expected one live {}, found {}", type, found.size()));
          target = found.front();
        } else {
          std::string error;
          GameObject* object = d.resolve(c[1], error);
          if (!object) return Result::fail(error);
          target = object->getComponentByTypeName(type);
          if (!target) return Result::fail(fmt::format("{} has no {}", quoteInput(c[1]), type));
        }
        // Leaving the argument out differs from writing "": the first passes a default Arg, the
        // second one built from an empty string.
        const Arg arg = c.size() == 4 ? Arg{c[3]} : Arg{};
        if (!target->call(operation, arg)) return Result::fail(fmt::format("{} could not be called", c[2]));
        return Result::ok();
      });

  addCondition("pref", exactly(3, "pref KEY VALUE"), [](Driver& d, const Command& c) {
    PrefStore& prefs = d.world().prefs();
    const std::string& key = c[1];
    const std::string& want = c[2];
    Check check{false, want, prefText(prefs, key)};
    // The stored type decides how to compare. For a key without one the wanted text does: "0" is
    // compared through getInt, "abc" through getString.
    switch (prefs.typeOf(key).value_or(parseInteger(want) ? PrefType::Int : PrefType::String)) {
      case PrefType::Int:
        check.met = parseInteger(want) && *parseInteger(want) == prefs.getInt(key);
        break;
      case PrefType::Float:
        // The tolerance is 1e-4 up to a size of 1 and relative beyond it: wanting 0.5 allows
        // 0.0001 either way, wanting 2000 allows 0.2. A wanted text that is not a number leaves
        // the check unmet.
        if (auto v = parseNumber(want))
          check.met = std::abs(*v - prefs.getFloat(key)) <= 1e-4 * std::max(1.0, std::abs(*v));
        break;
      case PrefType::String:
        check.met = prefs.getString(key) == want;
        break;
    }
    return check;
  });
  addCondition(
      "active",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 3 || (c[2] != "true" && c[2] != "false")) return "usage: active PATH true|false";
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        // Uses findPath rather than resolve because a missing object is not an error here: it
        // counts as inactive, so "active PATH false" is met by an object that does not exist.
        GameObject* object = d.world().findPath(c[1]);
        const bool active = object && object->activeInHierarchy();
        return Check{active == (c[2] == "true"), c[2],
                     object ? (active ? "true" : "false") : "no such object"};
      });
  addCondition("scene", exactly(2, "scene NAME"), [](Driver& d, const Command& c) {
    const std::string& name = d.world().activeScene().name();
    return Check{name == c[1], c[1], name.empty() ? "(none)" : name};
  });
  addCondition("log", exactly(2, "log \"TEXT\""), [](Driver& d, const Command& c) {
    const bool met = d.world().log().contains(c[1], true);
    // The history is tested for emptiness first, since back() needs at least one line.
    std::string last =
        d.world().log().history().empty() ? "(empty log)" : d.world().log().history().back().text;
    return Check{met, fmt::format("a log line with {}", quoteInput(c[1])),
                 fmt::format("last line {}", quoteInput(last))};
  });
  addCondition(
      "prefs",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 2 || (c[1] != "saved" && c[1] != "failing")) return "usage: prefs saved|failing";
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        const PrefStore& prefs = d.world().prefs();
        const bool failing = prefs.failing();
        return Check{failing == (c[1] == "failing"), c[1], failing ? "failing: " + prefs.failure() : "saved"};
      });
  addCondition("save", validateSaveStatus, checkSaveStatus);
  addPrint("pref", exactly(2, "print pref KEY"), [](Driver& d, const Command& c) {
    d.out() << c[1] << " = " << prefText(d.world().prefs(), c[1]) << '\n';
    return Result::ok();
  });
}

}  // namespace engine::scenario
