#pragma once
// Kept on AI ships as a marker; the path follower widget does the moving.

#include "engine/component.hpp"

namespace hover_race {

class SpaceShipPathFollow : public engine::Component {};

}  // namespace hover_race
