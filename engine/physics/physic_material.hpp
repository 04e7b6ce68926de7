#pragma once
// Surface response of a collider: friction and bounce, combined per contact by averaging the
// two sides' values. The solid parts of one body share the material of its first part.

namespace engine {

struct PhysicMaterial {
  /// Friction while sliding; this is the coefficient the solver uses.
  float dynamicFriction = 0.6f;
  /// Friction at rest; kept for the game data, the solver uses one coefficient (dynamic).
  float staticFriction = 0.6f;
  /// 0 absorbs every impact, 1 bounces back at full speed.
  float bounciness = 0.0f;
};

}  // namespace engine
