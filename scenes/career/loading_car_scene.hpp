#pragma once
// The career's loading screen scene "LoadingCar".

namespace engine {
class World;
}

namespace scenes::career {

void buildLoadingCar(engine::World& world);

}  // namespace scenes::career
