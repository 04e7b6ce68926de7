#include "hover_race/effects/sky_line_manager.hpp"

#include "hover_race/effects/runner.hpp"

namespace hover_race {

void SkyLineManager::onStart() {
  objectQueue.clear();
  for (int i = 0; i < numberOfObjects; ++i)
    if (engine::GameObject* piece = world().instantiate(prefab)) objectQueue.emplace_back(*piece);
  nextPosition = startPosition;
  for (int i = 0; i < numberOfObjects; ++i) {
    engine::GameObject* piece = world().instantiate(prefab);
    if (!piece) continue;
    piece->transform().setLocalPosition(nextPosition);
    nextPosition.x += piece->transform().localScale().x;
    objectQueue.emplace_back(*piece);
  }
}

void SkyLineManager::onFrame() {
  // Pieces that were removed meanwhile leave the queue.
  while (!objectQueue.empty() && !objectQueue.front()) objectQueue.pop_front();
  if (objectQueue.empty()) return;
  if (Runner::distanceTraveled(world()) > objectQueue.front()->transform().localPosition().x + recycleOffset)
    recycle();
}

void SkyLineManager::recycle() {
  // The head piece is laid again at the end of the row, so the queue never grows.
  engine::Ref<engine::GameObject> piece = objectQueue.front();
  objectQueue.pop_front();
  piece->transform().setLocalPosition(nextPosition);
  nextPosition.x += piece->transform().localScale().x;
  objectQueue.push_back(piece);
}

}  // namespace hover_race
