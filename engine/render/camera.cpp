/*
 * Converts between screen pixels, viewport fractions and world points, and picks cameras out of a
 * World. Screen to world goes through cameraSpace() and then the transform's rotation and
 * position; world to screen undoes these steps in reverse, through worldToViewportPoint(). Both
 * directions read the screen size afresh on each call, so results follow a resize.
 */
#include "engine/render/camera.hpp"

#include <cmath>

#include "engine/app/app_services.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"

namespace engine {

Camera* Camera::main(World& world) {
  for (Camera* c : world.findObjectsOfType<Camera>())
    if (c->enabled() && c->gameObject().compareTag(tags::MainCamera)) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras(World& world) {
  std::vector<Camera*> out;
  for (Camera* c : world.findObjectsOfType<Camera>())
    if (c->enabled()) out.push_back(c);
  return out;
}

// Each side is at least 1 pixel, so a 0-sized screen cannot cause a division by zero in aspect()
// or cameraSpace().
glm::vec2 Camera::screenSize() const {
  const AppServices& app = world().app();
  return {static_cast<float>(std::max(1, app.screenWidth)),
          static_cast<float>(std::max(1, app.screenHeight))};
}

float Camera::aspect() const {
  const glm::vec2 s = screenSize();
  return s.x / s.y;
}

glm::vec3 Camera::cameraSpace(glm::vec3 p) const {
  const glm::vec2 size = screenSize();
  const float nx = 2.0f * p.x / size.x - 1.0f;  // -1 left .. 1 right
  const float ny = 2.0f * p.y / size.y - 1.0f;  // -1 bottom .. 1 top
  // On an 800x600 screen with orthographicSize 5, pixel (600, 450) gives nx = ny = 0.5 and the
  // offset (3.33, 2.5, z).
  if (orthographic) return {nx * orthographicSize * aspect(), ny * orthographicSize, p.z};
  const float halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad) * p.z;
  return {nx * halfHeight * aspect(), ny * halfHeight, p.z};
}

Ray Camera::screenPointToRay(glm::vec3 screenPoint) const {
  const Transform& t = transform();
  // The caller's z is ignored: the ray starts on the near plane, so distances along it count from
  // there, not from the camera.
  const glm::vec3 nearPoint = cameraSpace({screenPoint.x, screenPoint.y, nearClipPlane});
  Ray ray;
  ray.origin = t.position() + t.rotation() * nearPoint;
  ray.direction = orthographic ? t.forward() : glm::normalize(t.rotation() * nearPoint);
  return ray;
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screenPoint) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * cameraSpace(screenPoint);
}

glm::vec3 Camera::worldToViewportPoint(glm::vec3 worldPoint) const {
  const Transform& t = transform();
  const glm::vec3 local = glm::inverse(t.rotation()) * (worldPoint - t.position());
  float halfHeight = orthographicSize;
  if (!orthographic) halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad) * local.z;
  // In perspective the view has no height at the camera's own plane, so such a point reads as the
  // screen centre instead of dividing by zero.
  if (std::abs(halfHeight) < 1e-12f) return {0.5f, 0.5f, local.z};
  const float nx = local.x / (halfHeight * aspect());
  const float ny = local.y / halfHeight;
  return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, local.z};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 worldPoint) const {
  const glm::vec3 v = worldToViewportPoint(worldPoint);
  const glm::vec2 size = screenSize();
  return {v.x * size.x, v.y * size.y, v.z};
}

}  // namespace engine
