/*
 * Settles by name which copy outlives scene loads: the caller's object yields only to a live
 * namesake already kept across scenes, and otherwise becomes the kept one itself.
 */
#include "core/keep_first.hpp"

namespace core {

bool keepFirstByName(engine::Component& self, std::string_view objectName) {
  for (const auto& object : self.world().objects()) {
    if (object.get() == &self.gameObject() || object->destroyQueued() || object->name() != objectName)
      continue;
    if (object->keptAcrossScenes()) {
      self.world().destroy(self.gameObject());
      return false;
    }
  }
  self.world().keepAcrossScenes(self.gameObject());
  return true;
}

}  // namespace core
