#pragma once
// The games' rule for objects that survive scene loads: the first copy is kept across scenes,
// copies that a later scene brings destroy themselves.

#include <string_view>

#include "engine/world.hpp"

namespace core {

/// Call from the component's onCreate. Returns true when `self` is the kept copy; otherwise
/// its object is destroyed at the end of the frame.
/// The kept copy is the world's shared instance of T (`world.instance<T>()`).
template <class T>
bool keepFirst(T& self) {
  engine::World& world = self.world();
  if (T* kept = world.template instance<T>(); kept && kept != &self) {
    world.destroy(self.gameObject());
    return false;
  }
  world.setInstance(self);
  world.keepAcrossScenes(self.gameObject());
  return true;
}

/// The same rule for objects found by name ("SOUND"): the first live object with that name
/// other than `self`'s own wins.
bool keepFirstByName(engine::Component& self, std::string_view objectName);

}  // namespace core
