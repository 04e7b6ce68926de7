#pragma once
// A backdrop that scrolls with the Runner: a row of template copies along x, the piece at the
// head of the queue laid again at the end of the row once the runner has passed it.

#include <deque>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"

namespace engine {
class GameObject;
}

namespace hover_race {

class SkyLineManager : public engine::Component {
 public:
  engine::Template prefab;
  int numberOfObjects = 0;
  float recycleOffset = 0;
  engine::Vec3 startPosition{0, 0, 0};

  /// Where the next piece is laid.
  engine::Vec3 nextPosition{0, 0, 0};
  /// Pieces in the order they are laid again; the head is the next to move.
  std::deque<engine::Ref<engine::GameObject>> objectQueue;

  void onStart() override;
  void onFrame() override;

 private:
  void recycle();
};

}  // namespace hover_race
