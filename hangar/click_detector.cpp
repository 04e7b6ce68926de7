/*
 * Places two objects under the pointer each frame by turning its screen position, plus a depth,
 * into a world point; without a main camera nothing moves.
 */
#include "hangar/click_detector.hpp"

#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/world.hpp"

namespace hangar {

void ClickDetector::onFrame() {
  engine::Camera* camera = engine::Camera::main(world());
  if (!camera) return;
  const engine::Vec2 pointer = world().input().mousePosition();
  if (particle)
    particle->transform().setPosition(camera->screenToWorldPoint({pointer.x, pointer.y, distnace}));
  if (emitter && world().input().getMouseButtonDown(0)) {
    // Moved before play, so the burst starts at the press.
    emitter->transform().setPosition(camera->screenToWorldPoint({pointer.x, pointer.y, distFromCam}));
    if (auto* burst = emitter->getComponent<engine::ParticleSystem>()) burst->play();
  }
}

}  // namespace hangar
