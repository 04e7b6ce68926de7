/*
 * Turns the Android bridge's log into strings that tests can compare as a whole list. The log is
 * walked in order, and each call is formatted by its action. Object numbers are kept, as in
 * "android.content.Intent#1.setType(text/plain)", so a line shows which object it acts on.
 */
#pragma once
// The Android bridge's record as one readable line per action, for comparing whole intents.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/app/android_bridge.hpp"

namespace testing_bridge {

inline std::string lineOf(const engine::BridgeCall& c) {
  const std::string args = fmt::format("{}", fmt::join(c.args, ", "));
  switch (c.action) {
    case engine::BridgeAction::New:
      return fmt::format("new {}({})", c.className, args);
    case engine::BridgeAction::GetStatic:
      return fmt::format("static {}.{}", c.className, c.member);
    case engine::BridgeAction::Call:
      return fmt::format("{}#{}.{}({})", c.className, c.objectId, c.member, args);
    case engine::BridgeAction::CallStatic:
      return fmt::format("{}.{}({})", c.className, c.member, args);
    case engine::BridgeAction::Dispose:
      return fmt::format("dispose {}#{}", c.className, c.objectId);
  }
  // Reached only for a value outside the listed actions.
  return "?";
}

inline std::vector<std::string> lines(const engine::AndroidBridge& bridge) {
  std::vector<std::string> out;
  for (const engine::BridgeCall& c : bridge.log()) out.push_back(lineOf(c));
  return out;
}

}  // namespace testing_bridge
