#pragma once
// Every scene the app can load, registered by name with its builder.

namespace engine {
class World;
}

namespace scenes {

/// Registers every scene builder and object template with the world.
void registerAll(engine::World& world);

}  // namespace scenes
