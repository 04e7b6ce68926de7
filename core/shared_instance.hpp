#pragma once
// The games' shared-instance rule: the first copy of a component created while none exists
// becomes the world's shared instance of its class (`world.instance<T>()`); later copies leave
// it alone. The slot empties itself when its object dies, so the next scene's copy takes over.

#include "engine/world.hpp"

namespace core {

/// Call from the component's onCreate (or onStart). True when `self` is the shared instance.
template <class T>
bool shareFirst(T& self) {
  return self.world().shareFirst(self);
}

}  // namespace core
