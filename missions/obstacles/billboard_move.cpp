/*
 * Leaves the scrolling, and the choice of renderer when none is set, to scrollMainTexture.
 */
#include "missions/obstacles/billboard_move.hpp"

#include "engine/render/renderer.hpp"
#include "missions/obstacles/texture_scroll.hpp"

namespace missions {

void BillboardMove::onFrame() { scrollMainTexture(*this, renderer, {scrollSpeed, 0}); }

}  // namespace missions
