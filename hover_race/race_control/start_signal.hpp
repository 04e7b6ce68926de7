#pragma once
// The race's start signal: the intro timeline writes it into the countdown text, and every race
// component that waits for the start compares that text with it exactly (no rich-text tags).

#include <string_view>

#include "engine/object.hpp"

namespace engine {
class Text;
}

namespace hover_race {

inline constexpr std::string_view kStartSignal = "Go!";

/// True once `timerText` exists and reads exactly the start signal.
bool startSignalGiven(const engine::Ref<engine::Text>& timerText);

}  // namespace hover_race
