#pragma once
// The scenario language that drives a headless app from a script (and from C++ tests):
// one command a line, `#` comments (a line opening with "#", or "# ..." after a command),
// double-quoted strings. A script is parsed whole before it
// runs, so a syntax error anywhere is reported before anything happens.
//
//   seed N | fps N                              determinism knobs
//   scene NAME                                  load a scene now
//   frames N | seconds S | until COND [within S] advance time
//   pref int|float|string KEY VALUE             write PrefStore
//   call PATH Component.Operation [ARG]         an operation registered by name
//   click PATH | toggle PATH on|off | slider PATH V | type PATH "TEXT"
//   axis NAME V | button NAME down|up | key NAME down|up | tilt X Y Z | touch begin|end X Y | back
//   expect pref KEY VALUE | expect text PATH "TEXT" | expect active PATH true|false
//   expect scene NAME | expect log "TEXT" | expect played SOURCE_PATH CLIP [times N]
//   print pref KEY | print text PATH
//   expect prefs saved|failing                  whether the store is saving the script's writes
//   expect save saved|failing                   whether the last save of every record file worked
//   repeat N ... end                            the lines between, N times (blocks nest)
//
// Numbers are checked at parse time against what they feed: ints in the 32-bit range, floats
// finite as 32-bit floats, counts and waits bounded (frames up to kMaxFrames, seconds and
// "within" up to a day of game time, fps 1 to 1000, repeat 1 to kMaxRepeat); out of range is a
// syntax error. Bad input is quoted in messages clipped and with control bytes escaped.
// A script whose preference writes could not be stored, or whose last save of a record file
// (the career's "data.json") failed, fails at its end with the reason. A leading UTF-8
// byte-order mark is ignored.
//
// PATH is "Root/Child/..." in the open scenes or "#Name"; in `call`, "*" names the one live
// component of the type. COND is any expect form without the word `expect`.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class World;
class GameObject;
class Component;
}  // namespace engine

namespace engine::scenario {

/// One parsed line: its number in the script and its words (quotes removed).
struct Command {
  int line = 0;
  std::vector<std::string> words;
  const std::string& verb() const { return words.front(); }
  std::size_t size() const { return words.size(); }
  const std::string& operator[](std::size_t i) const { return words[i]; }
};

enum class Outcome { Ok, Failed, SyntaxError };

struct Result {
  Outcome outcome = Outcome::Ok;
  std::string message;
  static Result ok() { return {}; }
  static Result fail(std::string message) { return {Outcome::Failed, std::move(message)}; }
  explicit operator bool() const { return outcome == Outcome::Ok; }
  /// Process exit code: 0 ok, 1 an unmet expectation or failed command, 2 a syntax error.
  int exitCode() const { return outcome == Outcome::Ok ? 0 : outcome == Outcome::Failed ? 1 : 2; }
};

/// A condition's verdict, with the two sides for the failure message.
struct Check {
  bool met = false;
  std::string expected;
  std::string actual;
};

class Driver {
 public:
  /// Validates the words after the verb (or condition name); returns an error or nothing.
  using Validator = std::function<std::optional<std::string>(const Command&)>;
  using Verb = std::function<Result(Driver&, const Command&)>;
  /// Conditions see the command with the condition name first ("pref KEY VALUE").
  using Condition = std::function<Check(Driver&, const Command&)>;

  Driver(World& world, std::ostream& out);

  World& world() { return world_; }
  std::ostream& out() { return out_; }

  /// Parses and runs a whole script; stops at the first failure. `source` names the script in
  /// messages.
  Result runScript(std::string_view text, std::string_view source = "script");
  /// Parses and runs one command line.
  Result run(std::string_view line, int lineNumber = 0);

  /// Adds or replaces a verb / condition / print form. `validator` checks its shape at parse time.
  void addVerb(std::string name, Validator validator, Verb verb);
  void addCondition(std::string name, Validator validator, Condition condition);
  void addPrint(std::string name, Validator validator, Verb verb);
  /// The validator and verb registered under `name` (to widen a verb with more forms), or
  /// nothing.
  std::optional<std::pair<Validator, Verb>> verbNamed(std::string_view name) const;

  /// Splits a line into words; quoted strings are one word. Nothing for a blank or comment line.
  static std::optional<std::vector<std::string>> tokenize(std::string_view line, std::string& error);

  // Helpers for verbs.
  /// The object at PATH, or nothing with a message.
  GameObject* resolve(std::string_view path, std::string& error);
  Check evaluate(const Command& condition);
  /// Called after every frame the driver runs (the demo driver hooks in here).
  std::vector<std::function<void()>>& frameHooks() { return frameHooks_; }
  void runFrames(int count);
  float defaultWithinSeconds = 600.0f;

 private:
  struct Entry {
    Validator validator;
    Verb verb;
  };
  struct ConditionEntry {
    Validator validator;
    Condition condition;
  };

  /// Tokenizes and validates one line into `command` (no words for a blank or comment line).
  Result parse(std::string_view line, int lineNumber, Command& command) const;
  std::optional<std::string> validate(const Command& command) const;
  std::optional<std::string> validateCondition(const Command& condition) const;
  Result execute(const Command& command);
  void registerCoreVerbs();

  World& world_;
  std::ostream& out_;
  std::map<std::string, Entry, std::less<>> verbs_;
  std::map<std::string, ConditionEntry, std::less<>> conditions_;
  std::map<std::string, Entry, std::less<>> prints_;
  std::vector<std::function<void()>> frameHooks_;
};

/// Strips a leading "expect"/"until" so "expect pref K V" becomes the condition "pref K V".
Command conditionOf(const Command& command, std::size_t first);

/// The condition "save saved|failing" (see SaveStatus). A game that adds "save" conditions of its
/// own keeps these two-word forms by passing them here.
std::optional<std::string> validateSaveStatus(const Command& condition);
Check checkSaveStatus(Driver& driver, const Command& condition);

// Validators shared by verb tables.
Driver::Validator exactly(std::size_t words, std::string usage);
/// The whole text as a number, or nothing.
std::optional<long long> parseInteger(std::string_view text);
std::optional<double> parseNumber(std::string_view text);
/// The whole text as a signed 32-bit int, or nothing (also when out of range).
std::optional<int> parseInt32(std::string_view text);
/// The whole text as a finite 32-bit float, or nothing (also when out of range).
std::optional<float> parseFloat(std::string_view text);
/// Outside input as it is quoted in messages: in double quotes, at most a few dozen bytes, with
/// control bytes (a NUL would cut the message) shown as \xNN.
std::string quoteInput(std::string_view text);

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// Scripts are regular files of at most this size (the app refuses anything else).
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
/// A seed as the command line, the sweep and the `seed` verb take it: decimal digits only, 0 to
/// the largest signed 64-bit value. Nothing for anything else (a sign, an exponent, overflow).
std::optional<std::uint64_t> parseSeed(std::string_view text);

inline constexpr long long kMaxFrames = 10'000'000;
inline constexpr double kMaxWaitSeconds = 24.0 * 60 * 60;  // a day of game time
inline constexpr long long kMinFps = 1;
inline constexpr long long kMaxFps = 1000;
inline constexpr long long kMaxRepeat = 1'000'000;

/// UI and input verbs (click, toggle, slider, type, axis, button, key, tilt, touch, back,
/// expect text, expect played, print text) on the UI, audio and input models; the driver
/// registers them when it is made.
void registerUiVerbs(Driver& driver);

}  // namespace engine::scenario
