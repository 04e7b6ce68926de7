#pragma once
// Object templates of the hover races: missiles of both sides and the effects the race
// components create (explosions, alien remains, smoke).

namespace engine {
class World;
}

namespace scenes::space {

inline constexpr const char* kPlayerMissileTemplate = "Hover Missile";
/// Root tagged "EnemyMissile" with the moving warhead (rigid body, trigger, AiMissile) as child.
inline constexpr const char* kEnemyMissileTemplate = "Hover Enemy Missile";
inline constexpr const char* kExplosionTemplate = "Hover Explosion";
inline constexpr const char* kAlienRemainsTemplate = "Hover Alien Remains";
inline constexpr const char* kSmokeTemplate = "Hover Smoke";
inline constexpr const char* kShipExplosionTemplate = "Hover Ship Explosion";

void registerRaceTemplates(engine::World& world);

}  // namespace scenes::space
