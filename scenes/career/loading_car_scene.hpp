#pragma once
// The career's loading screen scene "LoadingCar".

#include "engine/render/color.hpp"

namespace engine {
class World;
}

namespace scenes::career {

void buildLoadingCar(engine::World& world);

/// The dark blue behind the career's menu and loading screens.
inline constexpr engine::Color kCareerMenuSky = engine::Color::fromBytes(18, 22, 40);

/// The look of the career's menu and loading screens: their own dark sky, no fog, the default
/// light. The world keeps its render settings from scene to scene, so without this a screen
/// opened after a race would show that race's sky.
void applyCareerMenuLook(engine::World& world);

}  // namespace scenes::career
