#pragma once
// The missions game's menu ("Splash", with the garage) and loading screen ("Loading"); the level
// scene "PlayArea_Final" registers beside them (play_area_scene.hpp).

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes::missions {

void registerMissionsScenes(engine::World& world);

void buildSplash(engine::World& world);
void buildLoading(engine::World& world);

/// The persistent "SOUND" object (sound manager, share and rate, free-coin countdown and video)
/// and the ads facade, as the menu brings them; later copies destroy themselves.
void buildSoundObject(engine::World& world);

}  // namespace scenes::missions
