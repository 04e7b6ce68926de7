/*
 * Runs an endless coroutine that swaps one material slot between the first two entries of
 * New_Matirial; with fewer than two at start it isn't launched, since Blink indexes both.
 */
#include "hangar/texture_open_close.hpp"

#include "engine/game_object.hpp"
#include "engine/render/renderer.hpp"

namespace hangar {

void Texture_Open_Close::onStart() {
  if (New_Matirial.size() >= 2) startSequence("Blink", Blink());
}

engine::Sequence Texture_Open_Close::Blink() {
  while (true) {
    for (std::size_t i = 0; i < 2; ++i) {
      if (auto* renderer = gameObject().getComponent<engine::Renderer>())
        renderer->setSharedMaterial(POS, New_Matirial[i]);
      co_await engine::wait(kBlinkSeconds);
    }
  }
}

}  // namespace hangar
