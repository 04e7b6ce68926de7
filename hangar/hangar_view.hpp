#pragma once
// Small helpers for the hangar's screen objects: every one is optional scene content, so each
// step on a missing object is skipped.

#include "engine/game_object.hpp"
#include "engine/object.hpp"

namespace hangar {

inline void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}
inline bool isShown(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeInHierarchy();
}
inline bool isActiveSelf(const engine::Ref<engine::GameObject>& object) {
  return object && object->activeSelf();
}
/// Child `index` of an object, or null.
inline engine::GameObject* childOf(const engine::Ref<engine::GameObject>& object, std::size_t index) {
  if (!object) return nullptr;
  const auto& children = object->transform().children();
  return index < children.size() ? &children[index]->gameObject() : nullptr;
}

}  // namespace hangar
