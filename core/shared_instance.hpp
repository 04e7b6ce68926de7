#pragma once
// The games' shared-instance rule: the first copy of a component created while none exists
// becomes the class's `Instance`; later copies leave it alone. The Ref empties itself when its
// object dies, so the next scene's copy takes over then.

#include "engine/object.hpp"

namespace core {

template <class T>
void shareFirst(T& self, engine::Ref<T>& instance) {
  if (!instance) instance = engine::Ref<T>(self);
}

}  // namespace core
