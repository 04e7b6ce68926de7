/*
 * Hides the controls while the slide-out clip is current, calling setActive only when their state
 * must change.
 */
#include "scenes/space/free_view_slide.hpp"

#include "engine/animation/animation.hpp"
#include "engine/game_object.hpp"

namespace scenes::space {

void FreeViewSlide::onFrame() {
  if (!screen || !controls) return;
  const bool slidOut = screen->currentClip() == kSlideOut;
  if (controls->activeSelf() == slidOut) controls->setActive(!slidOut);
}

}  // namespace scenes::space
