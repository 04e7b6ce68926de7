// The scenario runner's UI and input verbs: they act as a player would (a click reaches only a
// shown, interactable button) and feed the scripted input device, whose changes show from the
// next frame's latch.

#include <fmt/format.h>

#include <ostream>

#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/world.hpp"

namespace engine::scenario {

namespace {

// The text an object shows: its Text, else its 3D TextMesh, else its InputField's content.
std::optional<std::string> shownText(const GameObject& object) {
  // The first component found decides, even when its text is empty: an empty Text still wins over
  // a filled InputField. Nothing is returned only when the object has none of the three.
  if (const Text* t = object.getComponent<Text>()) return t->text;
  if (const TextMesh* t = object.getComponent<TextMesh>()) return t->text;
  if (const InputField* f = object.getComponent<InputField>()) return f->text();
  return std::nullopt;
}

// Shared path of the toggle, slider and type verbs: resolve the object, find its W, run `act` on
// it. A missing object or component fails the command; `act` returning false does not. Callers
// must name W, since it cannot be deduced from a lambda.
template <class W>
Result withWidget(Driver& d, const std::string& path, const char* kind, const std::function<bool(W&)>& act) {
  std::string error;
  GameObject* object = d.resolve(path, error);
  if (!object) return Result::fail(error);
  W* widget = object->getComponent<W>();
  if (!widget) return Result::fail(fmt::format("{} has no {}", quoteInput(path), kind));
  // The widget's handlers run inside the world's lock, as a click's do.
  const World::Lock lock(d.world());
  // A refused input is only logged and the command still succeeds, so a script that depends on the
  // effect has to check it with an expect line.
  if (!act(*widget))
    logWarning(fmt::format("The {} at {} ignored the script: it is not interactable or not shown", kind,
                           quoteInput(path)));
  return Result::ok();
}

// "VERB NAME V": a name or path, then a number.
Driver::Validator pathAndNumber(std::string usage) {
  // `usage` is captured by value because the returned function is kept in the verb table after
  // this call ends. The number is tested as a 32-bit float, so "slider A 1e50" is already a syntax
  // error and the verbs can dereference parseFloat() unchecked.
  return [usage](const Command& c) -> std::optional<std::string> {
    if (c.size() != 3 || !parseFloat(c[2])) return "usage: " + usage;
    return std::nullopt;
  };
}

// Reads words `at` and `at + 1` without a check: the verb's validator must have passed both
// through parseFloat().
Vec2 point(const Command& c, std::size_t at) { return {*parseFloat(c[at]), *parseFloat(c[at + 1])}; }

}  // namespace

// Each validator belongs with the action beside it: the action indexes words and dereferences
// parsed values untested because the validator ran at parse time. Loosen a validator alone and its
// action may read past the words or use an empty optional.
void registerUiVerbs(Driver& driver) {
  driver.addVerb("click", exactly(2, "click PATH"), [](Driver& d, const Command& c) {
    std::string error;
    GameObject* object = d.resolve(c[1], error);
    if (!object) return Result::fail(error);
    if (!object->getComponent<Button>() && !object->getComponent<Toggle>())
      return Result::fail(fmt::format("{} has no Button or Toggle", quoteInput(c[1])));
    if (!d.world().ui().click(*object))
      logWarning(
          fmt::format("The click on {} did nothing: it is not interactable or not shown", quoteInput(c[1])));
    return Result::ok();
  });
  driver.addVerb(
      "toggle",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 3 || (c[2] != "on" && c[2] != "off")) return "usage: toggle PATH on|off";
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        const bool on = c[2] == "on";
        return withWidget<Toggle>(d, c[1], "Toggle", [on](Toggle& t) { return t.userSet(on); });
      });
  driver.addVerb("slider", pathAndNumber("slider PATH V"), [](Driver& d, const Command& c) {
    const auto value = *parseFloat(c[2]);
    return withWidget<Slider>(d, c[1], "Slider", [value](Slider& s) { return s.userSet(value); });
  });
  driver.addVerb("type", exactly(3, "type PATH \"TEXT\""), [](Driver& d, const Command& c) {
    // The lambda may hold the word by reference: it runs before withWidget() returns, while the
    // command is still alive.
    const std::string& text = c[2];
    return withWidget<InputField>(d, c[1], "InputField", [&text](InputField& f) { return f.userType(text); });
  });

  driver.addVerb("axis", pathAndNumber("axis NAME V"), [](Driver& d, const Command& c) {
    d.world().input().scripted().setAxis(c[1], *parseFloat(c[2]));
    return Result::ok();
  });
  driver.addVerb(
      "button",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 3 || (c[2] != "down" && c[2] != "up")) return "usage: button NAME down|up";
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        ScriptedInput& in = d.world().input().scripted();
        if (c[2] == "down")
          in.pressButton(c[1]);
        else
          in.releaseButton(c[1]);
        return Result::ok();
      });
  driver.addVerb(
      "key",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 3 || (c[2] != "down" && c[2] != "up")) return "usage: key NAME down|up";
        // Key names are checked at parse time, so a misspelt one stops the script before its first
        // command, and the action can dereference the same lookup.
        if (!keyCodeFromName(c[1])) return fmt::format("{} is not a key name", quoteInput(c[1]));
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        ScriptedInput& in = d.world().input().scripted();
        const KeyCode key = *keyCodeFromName(c[1]);
        if (c[2] == "down")
          in.pressKey(key);
        else
          in.releaseKey(key);
        return Result::ok();
      });
  driver.addVerb(
      "tilt",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 4 || !parseFloat(c[1]) || !parseFloat(c[2]) || !parseFloat(c[3]))
          return "usage: tilt X Y Z";
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        d.world().input().scripted().setTilt({*parseFloat(c[1]), *parseFloat(c[2]), *parseFloat(c[3])});
        return Result::ok();
      });
  driver.addVerb(
      "touch",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() != 4 || (c[1] != "begin" && c[1] != "end") || !parseFloat(c[2]) || !parseFloat(c[3]))
          return "usage: touch begin|end X Y";
        return std::nullopt;
      },
      [](Driver& d, const Command& c) {
        ScriptedInput& in = d.world().input().scripted();
        const Vec2 at = point(c, 2);
        if (c[1] == "begin") {
          in.beginTouch(at);
          return Result::ok();
        }
        // The command carries no finger id, so it ends the touch nearest the point. With touches
        // at (0, 0) and (100, 0), "touch end 90 0" lifts the second. A negative result means there
        // is none, and the command fails.
        const int finger = in.nearestTouch(at);
        if (finger < 0) return Result::fail("no touch is down to end");
        // Moved first so that the touch ends at the scripted point, not where it was before.
        in.moveTouch(finger, at);
        in.endTouch(finger);
        return Result::ok();
      });
  driver.addVerb("back", exactly(1, "back"), [](Driver& d, const Command&) {
    d.world().input().scripted().pressBack();
    return Result::ok();
  });

  driver.addCondition("text", exactly(3, "text PATH \"TEXT\""), [](Driver& d, const Command& c) {
    const std::string expected = fmt::format("{}", quoteInput(c[2]));
    // Uses findPath() and not resolve(): a missing object is an unmet condition, not a failed
    // command, so `until text ...` can wait for an object that appears later.
    const GameObject* object = d.world().findPath(c[1]);
    if (!object) return Check{false, expected, "no such object"};
    auto text = shownText(*object);
    if (!text) return Check{false, expected, "no Text, TextMesh or InputField on the object"};
    // The raw strings are compared. Only the message goes through quoteInput(), which clips, so
    // two long texts can differ and still read alike there.
    return Check{*text == c[2], expected, fmt::format("{}", quoteInput(*text))};
  });
  driver.addCondition(
      "played",
      [](const Command& c) -> std::optional<std::string> {
        if (c.size() == 3) return std::nullopt;
        if (c.size() == 5 && c[3] == "times" && parseInteger(c[4])) return std::nullopt;
        return "usage: played SOURCE_PATH CLIP [times N]";
      },
      [](Driver& d, const Command& c) {
        const int count = d.world().audio().countPlays(c[1], c[2]);
        if (c.size() == 5) {
          const auto want = *parseInteger(c[4]);
          // The count must match exactly: "times 0" holds only when no play was counted, and three
          // plays do not meet "times 2". Without `times`, one play or more is enough.
          return Check{count == want, fmt::format("{} played {} times", quoteInput(c[2]), want),
                       fmt::format("{} times", count)};
        }
        return Check{count > 0, fmt::format("{} played", quoteInput(c[2])), fmt::format("{} times", count)};
      });
  driver.addPrint("text", exactly(2, "print text PATH"), [](Driver& d, const Command& c) {
    std::string error;
    GameObject* object = d.resolve(c[1], error);
    if (!object) return Result::fail(error);
    auto text = shownText(*object);
    if (!text) return Result::fail(fmt::format("{} has no Text, TextMesh or InputField", quoteInput(c[1])));
    // Written whole and unescaped, unlike text quoted in messages, so a line break in it reaches
    // the output.
    d.out() << c[1] << " = " << *text << '\n';
    return Result::ok();
  });
}

}  // namespace engine::scenario
