#pragma once
// The hangar's balances use the space game's clamped currency arithmetic.

#include "hover_race/race_control/currency.hpp"

namespace hangar {

using hover_race::addToBalance;
using hover_race::clampedSum;

}  // namespace hangar
