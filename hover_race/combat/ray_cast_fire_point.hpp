#pragma once
// On missile launch points; no behaviour.

#include "engine/component.hpp"

namespace hover_race {

class RayCastFirePoint : public engine::Component {};

}  // namespace hover_race
