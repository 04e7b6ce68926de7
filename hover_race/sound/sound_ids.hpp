#pragma once
// The space game's sound ids: the index of each clip in the sound hub's clip lists, one table
// for the components that raise them and the scenes that fill the lists. A scene's list must
// hold a clip for every id (`kShipSoundCount`, `kButtonSoundCount`, `kMenuTrackCount`).

#include <cstddef>

namespace hover_race {

/// The ship and combat channel (`SoundManager.shipSounds`, raised with `SPSound`).
enum class ShipSound : int {
  AlienAttack = 0,    // an alien's attack timer fires
  AlienDown = 1,      // an alien is destroyed by a player missile
  WallDent = 2,       // the ship hits a wall hard enough to dent
  HullCreak = 3,      // not raised by the race; a clip of the scene's list
  EngineHum = 4,      // not raised by the race; a clip of the scene's list
  MissileLaunch = 5,  // the player launches missiles
  Nitro = 6,          // nitro
  ShieldReady = 7,    // 1.5 s after the shield comes up
  Pad = 8,            // a boost or slow pad
  ShieldUp = 9,       // the shield comes up
  LowHealth = 10,     // health reaches exactly 50 on a collision
};
inline constexpr std::size_t kShipSoundCount = 11;

/// The button channel (`SoundManager.buttonSounds`, raised with `BTSound`): the ids the hangar's
/// buttons pass; 5 and 7 are spare clips of the scene's list.
enum class ButtonSound : int {
  Click = 0,         // most buttons: navigation, quit answers, settings changed
  Purchase = 1,      // a ship bought
  FreeView = 2,      // into the free view of a ship
  FreeViewBack = 3,  // out of the free view
  Launch = 4,        // a level is started; leaving the race toward the hangar
  ShipChange = 6,    // another ship is shown in the hangar
  Upgrade = 8,       // an upgrade confirmed
};
inline constexpr std::size_t kButtonSoundCount = 9;

/// Menu music tracks (`SoundManager.backgroundSounds`): the hub picks one of the first two.
inline constexpr std::size_t kMenuTrackCount = 2;

constexpr int id(ShipSound sound) { return static_cast<int>(sound); }
constexpr int id(ButtonSound sound) { return static_cast<int>(sound); }

}  // namespace hover_race
