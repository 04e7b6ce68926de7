#pragma once
// The window's models of everything that is neither a ship nor a car: the hover race's pick-ups,
// aliens, missiles, rocks and shield bubble, the car race's trackside props and animals, the
// missions' obstacles and coins, and the hangar's planet and turntable. Each keeps the size of the
// stand-in box its scene builder makes, so it covers the prop's collider.

#include <map>
#include <string>

#include "frontend/procedural_models.hpp"

namespace frontend {

/// Adds every prop model, by the name scene builders give it.
void addPropModels(std::map<std::string, Model, std::less<>>& models);

}  // namespace frontend
