/*
 * Translates between KeyCode values and their text names through one table indexed by the enum's
 * numeric value, so the enum and the table must change together and keep the same order. Going
 * from code to name is a bounds-checked lookup. Going back tries a single digit, then two aliases,
 * then scans the table without regard to case.
 */
#include "engine/input/key_code.hpp"

#include <array>
#include <cctype>

namespace engine {

namespace {
// In enum order.
constexpr std::array<std::string_view, static_cast<std::size_t>(KeyCode::Count)> kNames = {
    "None",       "A",           "B",
    "C",          "D",           "E",
    "F",          "G",           "H",
    "I",          "J",           "K",
    "L",          "M",           "N",
    "O",          "P",           "Q",
    "R",          "S",           "T",
    "U",          "V",           "W",
    "X",          "Y",           "Z",
    "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "Space",       "Return",
    "Escape",     "Backspace",   "Tab",
    "Delete",     "UpArrow",     "DownArrow",
    "LeftArrow",  "RightArrow",  "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12",         "Mouse0",
    "Mouse1",     "Mouse2"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::string_view keyCodeName(KeyCode key) {
  // A value outside the table, Count included, reads as "None"; a negative one turns into a huge
  // index and fails the same check.
  const auto i = static_cast<std::size_t>(key);
  return i < kNames.size() ? kNames[i] : "None";
}

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
  // Relies on Alpha0 to Alpha9 being consecutive: "7" becomes Alpha0 + 7, which is Alpha7.
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  if (equalsIgnoringCase(name, "Enter")) return KeyCode::Return;
  if (equalsIgnoringCase(name, "Back")) return KeyCode::Escape;
  // Starts at 1, so the name "None" gives nullopt instead of a key.
  for (std::size_t i = 1; i < kNames.size(); ++i)
    if (equalsIgnoringCase(kNames[i], name)) return static_cast<KeyCode>(i);
  return std::nullopt;
}

}  // namespace engine
