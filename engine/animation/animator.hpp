#pragma once
// A state-machine animator's interface as the games use it: named float, int, bool and trigger
// parameters and the state asked for. The headless build evaluates no state machine; the
// frontend may draw from these values.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"

namespace engine {

class Animator : public Component {
 public:
  /// Playback speed factor.
  float speed = 1;
  /// The controller asset's name (scene content).
  std::string controller;

  void setFloat(std::string_view name, float value);
  /// 0 for a parameter never set.
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  /// A trigger stays set until resetTrigger or until a state is played.
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool isTriggerSet(std::string_view name) const;

  /// Switches to a state by name (layer ignored headless); triggers are consumed.
  void play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  const std::string& currentState() const { return state_; }
  /// Every state played, in order.
  const std::vector<std::string>& playedStates() const { return played_; }

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, bool, std::less<>> triggers_;
  std::string state_;
  std::vector<std::string> played_;
};

}  // namespace engine
