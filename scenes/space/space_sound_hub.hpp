#pragma once
// The space game's sound hub "SoundManager" with its four channels and every clip the hangar
// and the race raise. The hangar scene makes the first one; a race opened on its own makes one
// too (a later copy removes itself under the keep-first rule).

namespace engine {
class World;
}
namespace hover_race {
class SoundManager;
}

namespace scenes::space {

/// `takeStoredRewards`: for a race opened on its own, the hub starts with the stored rewards.
hover_race::SoundManager& buildSpaceSoundHub(engine::World& world, bool takeStoredRewards = false);

}  // namespace scenes::space
