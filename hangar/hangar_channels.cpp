/*
 * Gives raisers and subscribers in one world the same channel lists.
 */
#include "hangar/hangar_channels.hpp"

#include "engine/world.hpp"

namespace hangar {

HangarChannels& hangarChannels(engine::World& world) { return world.global<HangarChannels>(); }

}  // namespace hangar
