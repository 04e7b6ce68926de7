#pragma once
// A camera: projection values and the screen/world conversions the games use for pointer rays.
// Screen points are in pixels from the bottom-left corner, with z the distance in front of the
// camera; the screen size comes from AppServices.

#include <glm/glm.hpp>
#include <vector>

#include "engine/component.hpp"
#include "engine/render/color.hpp"

namespace engine {

class World;

/// A half-line: origin and unit direction.
struct Ray {
  glm::vec3 origin{0, 0, 0};
  glm::vec3 direction{0, 0, 1};
  glm::vec3 getPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  /// Half the vertical view height in world units (orthographic only).
  float orthographicSize = 5;
  /// Cameras draw in increasing depth.
  float depth = 0;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
  /// Layers drawn (bit per layer).
  unsigned cullingMask = ~0u;

  /// The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main(World& world);
  /// Enabled cameras on active objects, in creation order.
  static std::vector<Camera*> allCameras(World& world);

  /// Width over height of the screen.
  float aspect() const;
  /// The ray from the near plane through a screen point.
  Ray screenPointToRay(glm::vec3 screenPoint) const;
  /// The world point `screenPoint.z` units in front of the camera under the screen point.
  glm::vec3 screenToWorldPoint(glm::vec3 screenPoint) const;
  /// Pixels from the bottom-left, z = distance in front of the camera (negative behind it).
  glm::vec3 worldToScreenPoint(glm::vec3 worldPoint) const;
  /// 0..1 across the screen, same z.
  glm::vec3 worldToViewportPoint(glm::vec3 worldPoint) const;

 private:
  glm::vec2 screenSize() const;
  // Camera-space offset (x right, y up, z forward) of a screen point at distance z.
  glm::vec3 cameraSpace(glm::vec3 p) const;
};

}  // namespace engine
