#pragma once
// Every object tag the games set or test, in one place. The names are the games' own, spelling
// included ("FinishLiNE"). The two the engine itself knows (the default tag and the camera it
// looks for) come from the engine, the car career's from the racing kit.

#include <string_view>

#include "engine/game_object.hpp"
#include "kits/racing/racing_tags.hpp"

namespace core::tags {

using engine::tags::MainCamera;
using engine::tags::Untagged;

// Space game: the player's ship and the AI ships.
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Enemy = "Enemy";
// The ship's sensor that the lap checker and the finish line count.
inline constexpr std::string_view PlayerSensor = "PlayerSensor";
inline constexpr std::string_view FinishLine = "FinishLiNE";
// Shots and hazards.
inline constexpr std::string_view SpaceshipBullet = "SpaceshipBullet";
inline constexpr std::string_view PlayerMissile = "PlayerMissile";
inline constexpr std::string_view EnemyMissile = "EnemyMissile";
inline constexpr std::string_view Alien = "Alien";
// Track pads that speed a ship up or slow it down.
inline constexpr std::string_view SpeedUpPad = "obsInc";
inline constexpr std::string_view SlowDownPad = "obsDes";
// Collectables.
inline constexpr std::string_view Crystal = "Crystal";
inline constexpr std::string_view Diamond = "Diamond";
inline constexpr std::string_view Shield = "shield";
inline constexpr std::string_view Nitro = "nos";
// Respawn points.
inline constexpr std::string_view Respawn = "Respawn";

// Car career: the opponents' cars and the finish line ("Player" is the same tag as the ship's).
using kits::racing::tags::Opponent;
inline constexpr std::string_view CarFinishLine = kits::racing::tags::FinishLine;
static_assert(kits::racing::tags::Player == Player, "both games tag the player's vehicle alike");

}  // namespace core::tags
