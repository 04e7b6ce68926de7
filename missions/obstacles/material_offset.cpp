/*
 * Scrolls a texture along its vertical axis only, leaving the choice of renderer and the timing to
 * `scrollMainTexture`.
 */
#include "missions/obstacles/material_offset.hpp"

#include "engine/game_object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/world.hpp"
#include "missions/obstacles/texture_scroll.hpp"

namespace missions {

void MaterialOffset::onFrame() { scrollMainTexture(*this, renderer, {0, scrollSpeed}); }

}  // namespace missions
