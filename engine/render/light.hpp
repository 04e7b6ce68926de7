#pragma once
// A light source. Disabling the component switches it off.

#include "engine/component.hpp"
#include "engine/render/color.hpp"

namespace engine {

enum class LightType { Directional, Point, Spot, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  float intensity = 1;
  Color color = Color::white;
  /// Metres reached by point and spot lights.
  float range = 10;
  /// Degrees, spot lights only.
  float spotAngle = 30;
  LightShadows shadows = LightShadows::None;
};

}  // namespace engine
