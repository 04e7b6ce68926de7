#pragma once
// Scene-wide drawing settings: sky, fog, ambient light and lens flares. One per world, set by
// scene builders and changed by the games (a level's sky).

#include "engine/render/color.hpp"
#include "engine/render/material.hpp"

namespace engine {

class World;

struct RenderSettings {
  MaterialPtr skybox;
  /// 0..1, scales every lens flare.
  float flareStrength = 1;
  bool fog = false;
  Color fogColor = Color::gray;
  float fogDensity = 0.01f;
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  float ambientIntensity = 1;
};

/// The world's render settings (created with defaults on first use).
RenderSettings& renderSettings(World& world);

}  // namespace engine
