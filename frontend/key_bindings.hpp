#pragma once
// The key-binding table, settings named "input.*" (settings.ini in the data directory, or the
// command line's overrides): which keys drive each named axis and button, and the key that
// turns the mouse into the device's tilt. Values are key names separated by commas
// ("UpArrow,W"); an unknown name is logged and the binding keeps its default.
//
//   input.Horizontal.positive = RightArrow,D     input.Horizontal.negative = LeftArrow,A
//   input.Vertical.positive   = UpArrow,W        input.Vertical.negative   = DownArrow,S
//   input.Fire1 = LeftControl,Mouse0   input.Fire2 = LeftAlt,Mouse1   input.Jump = Space
//   input.Brake = Space   input.Cancel = Escape,Backspace   input.Submit = Return
//   input.tilt = T      (held: the mouse tilts the device)

#include <optional>
#include <string_view>
#include <vector>

#include "engine/input/key_code.hpp"

namespace engine {
class Settings;
class World;
}  // namespace engine

namespace frontend {

/// Defines every "input.*" setting with its default (a name already defined is kept).
void defineKeyBindings(engine::Settings& settings);

/// Reads the table and binds the world's input axes and buttons to it.
void applyKeyBindings(engine::World& world);

/// "A,UpArrow" as keys; nothing when a name is unknown (or the list is empty).
std::optional<std::vector<engine::KeyCode>> parseKeyList(std::string_view text);

/// The key that turns mouse movement into tilt while held.
engine::KeyCode tiltKey(const engine::Settings& settings);

}  // namespace frontend
