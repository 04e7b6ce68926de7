#pragma once
// On animated decorations; no behaviour.

#include "engine/component.hpp"

namespace hover_race {

class csAnimationPlay : public engine::Component {};

}  // namespace hover_race
