/*
 * Keeps the table of key settings and binds a world's axes and buttons from it. applyKeyBindings()
 * first defines each setting with its default, then turns the stored text into keys through
 * keysOf() and parseKeyList(). The tilt key sits in the same table but is not bound as a button:
 * tiltKey() hands it to the caller.
 */
#include "frontend/key_bindings.hpp"

#include <array>
#include <string>

#include "engine/input/input.hpp"
#include "engine/log.hpp"
#include "engine/settings.hpp"
#include "engine/world.hpp"

namespace frontend {

namespace {

struct Binding {
  std::string_view setting;
  std::string_view defaultKeys;
};

constexpr std::string_view kTilt = "input.tilt";
constexpr std::array<Binding, 4> kAxes = {{{"input.Horizontal.positive", "RightArrow,D"},
                                           {"input.Horizontal.negative", "LeftArrow,A"},
                                           {"input.Vertical.positive", "UpArrow,W"},
                                           {"input.Vertical.negative", "DownArrow,S"}}};
// The tilt row must stay last, because tiltKey() takes it with back(). Jump and Brake can share
// Space, as each button is bound from its own row.
constexpr std::array<Binding, 7> kButtons = {{{"input.Fire1", "LeftControl,Mouse0"},
                                              {"input.Fire2", "LeftAlt,Mouse1"},
                                              {"input.Jump", "Space"},
                                              {"input.Brake", "Space"},
                                              {"input.Cancel", "Escape,Backspace"},
                                              {"input.Submit", "Return"},
                                              {kTilt, "T"}}};

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The keys of a setting, or its default (with a log line) when the value does not parse.
std::vector<engine::KeyCode> keysOf(const engine::Settings& settings, const Binding& b) {
  if (auto keys = parseKeyList(settings.get(b.setting))) return *keys;
  engine::logWarning("Key binding " + std::string(b.setting) + " = \"" + settings.get(b.setting) +
                     "\" names an unknown key; keeping " + std::string(b.defaultKeys));
  // Dereferenced unchecked, so the defaults in both tables must parse.
  return *parseKeyList(b.defaultKeys);
}

}  // namespace

std::optional<std::vector<engine::KeyCode>> parseKeyList(std::string_view text) {
  std::vector<engine::KeyCode> keys;
  while (true) {
    // On "UpArrow, W" the first pass takes "UpArrow" and the second trims " W"; without a comma,
    // substr(0, npos) takes the rest. One bad name rejects the whole list.
    const std::size_t comma = text.find(',');
    const std::string_view name = trim(text.substr(0, comma));
    const auto key = engine::keyCodeFromName(name);
    if (!key || *key == engine::KeyCode::None) return std::nullopt;
    keys.push_back(*key);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return keys;
}

void defineKeyBindings(engine::Settings& settings) {
  for (const Binding& b : kAxes)
    settings.define({.name = std::string(b.setting), .defaultValue = std::string(b.defaultKeys)});
  for (const Binding& b : kButtons)
    settings.define({.name = std::string(b.setting), .defaultValue = std::string(b.defaultKeys)});
}

void applyKeyBindings(engine::World& world) {
  engine::Settings& settings = world.settings();
  defineKeyBindings(settings);
  engine::Input& input = world.input();
  for (const char* axis : {"Horizontal", "Vertical"}) {
    const std::string prefix = std::string("input.") + axis;
    // Not checked against end(): each axis named in the loop needs a .positive and a .negative row
    // in kAxes.
    const auto& positive = *std::find_if(kAxes.begin(), kAxes.end(),
                                         [&](const Binding& b) { return b.setting == prefix + ".positive"; });
    const auto& negative = *std::find_if(kAxes.begin(), kAxes.end(),
                                         [&](const Binding& b) { return b.setting == prefix + ".negative"; });
    input.bindAxis(axis, {keysOf(settings, positive), keysOf(settings, negative)});
  }
  for (const Binding& b : kButtons) {
    if (b.setting == kTilt) continue;
    // Cuts off the prefix, so "input.Fire1" binds the button "Fire1".
    input.bindButton(std::string(b.setting.substr(std::string_view("input.").size())), keysOf(settings, b));
  }
}

engine::KeyCode tiltKey(const engine::Settings& settings) {
  const Binding& b = kButtons.back();
  // Before the setting is defined, the default is read as a single name, so it must stay one key
  // and not a list. Once defined, a list such as "T,A" yields its first key, T.
  if (!settings.has(b.setting)) return *engine::keyCodeFromName(b.defaultKeys);
  return keysOf(settings, b).front();
}

}  // namespace frontend
