/*
 * Passes a horizontal speed, with zero vertical, to the shared scrollMainTexture on each frame.
 */
#include "missions/obstacles/arrow_off_set.hpp"

#include "engine/render/renderer.hpp"
#include "missions/obstacles/texture_scroll.hpp"

namespace missions {

void ArrowOffSet::onFrame() { scrollMainTexture(*this, renderer, {scrollSpeed, 0}); }

}  // namespace missions
