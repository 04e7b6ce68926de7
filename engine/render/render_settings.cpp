/*
 * Fetches the settings by type from the world's own globals.
 */
#include "engine/render/render_settings.hpp"

#include "engine/world.hpp"

namespace engine {

RenderSettings& renderSettings(World& world) { return world.global<RenderSettings>(); }

}  // namespace engine
