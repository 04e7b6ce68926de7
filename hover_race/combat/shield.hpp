#pragma once
// On the shield's parts; no behaviour.

#include "engine/component.hpp"

namespace hover_race {

class Shield : public engine::Component {};

}  // namespace hover_race
