/*
 * Compares the countdown text with the start signal; a missing label counts as not started.
 */
#include "hover_race/race_control/start_signal.hpp"

#include "engine/ui/text.hpp"

namespace hover_race {

bool startSignalGiven(const engine::Ref<engine::Text>& timerText) {
  return timerText && timerText->text == kStartSignal;
}

}  // namespace hover_race
