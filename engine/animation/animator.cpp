/*
 * Stores animator parameters in one map per kind and records the states asked for, without
 * evaluating any transitions. Setters and getters share two small helpers, and playing a state
 * clears the triggers.
 */
#include "engine/animation/animator.hpp"

namespace engine {

namespace {
// Looks up by string_view, which the maps' transparent std::less<> allows, so a std::string key is
// built only when a name is first stored.
template <class Map, class V>
void put(Map& map, std::string_view key, V value) {
  auto it = map.find(key);
  if (it == map.end())
    map.emplace(std::string(key), value);
  else
    it->second = value;
}
// Reading an unknown name returns the fallback and adds no entry.
template <class Map, class V>
V get(const Map& map, std::string_view key, V fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

void Animator::setFloat(std::string_view name, float value) { put(floats_, name, value); }
float Animator::getFloat(std::string_view name) const { return get(floats_, name, 0.0f); }
void Animator::setInteger(std::string_view name, int value) { put(ints_, name, value); }
int Animator::getInteger(std::string_view name) const { return get(ints_, name, 0); }
void Animator::setBool(std::string_view name, bool value) { put(bools_, name, value); }
bool Animator::getBool(std::string_view name) const { return get(bools_, name, false); }
void Animator::setTrigger(std::string_view name) { put(triggers_, name, true); }
void Animator::resetTrigger(std::string_view name) { put(triggers_, name, false); }
bool Animator::isTriggerSet(std::string_view name) const { return get(triggers_, name, false); }

void Animator::play(std::string_view stateName, int /*layer*/, float /*normalizedTime*/) {
  state_ = std::string(stateName);
  // Replaying the current state is recorded again, so the history grows with each call.
  played_.push_back(state_);
  // Triggers are set to false, not erased; floats, ints and bools keep their values.
  for (auto& [name, set] : triggers_) set = false;
}

}  // namespace engine
