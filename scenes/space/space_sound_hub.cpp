/*
 * Builds the sound hub as one object with four child audio sources and four clip lists, all wired
 * into the manager's fields. The tables below hold only names, which become clips with one common
 * length per table. A clip's position in the menu, button or ship table is its sound id, so the
 * order matters as much as the count.
 */
#include "scenes/space/space_sound_hub.hpp"

#include <iterator>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "hover_race/sound/sound_ids.hpp"
#include "hover_race/sound/sound_manager.hpp"
#include "scenes/space/stored_rewards.hpp"

namespace scenes::space {

namespace {

// The hub's clip lists, one clip per sound id of the space game's table.
constexpr std::string_view kMenuTracks[] = {"Hangar Theme A", "Hangar Theme B"};
// The assertions below compare counts only. Swapping two names still compiles but plays the wrong
// clip for both ids.
constexpr std::string_view kButtonClips[] = {"Click",  "Purchase", "Free View",  "Free View Back", "Launch",
                                             "Denied", "Swipe",    "Click Soft", "Upgrade"};
constexpr std::string_view kShipClips[] = {"Alien Attack", "Alien Down",     "Wall Hit",  "Hull Creak",
                                           "Engine Hum",   "Missile Launch", "Nitro",     "Shield Ready",
                                           "Pad",          "Shield Up",      "Low Health"};
// No assertion ties this list to a count, unlike the other three.
constexpr std::string_view kRaceTracks[] = {"Race Theme Orbit", "Race Theme Nebula", "Race Theme Ion"};
static_assert(std::size(kMenuTracks) == hover_race::kMenuTrackCount, "a menu track for each pick");
static_assert(std::size(kButtonClips) == hover_race::kButtonSoundCount, "a clip for every button sound id");
static_assert(std::size(kShipClips) == hover_race::kShipSoundCount, "a clip for every ship sound id");

// The array is taken by reference so that N is deduced from the table; a longer table needs no
// change here.
template <std::size_t N>
std::vector<engine::AudioClip> clips(const std::string_view (&names)[N], float length) {
  std::vector<engine::AudioClip> out;
  for (std::string_view n : names) out.push_back({std::string(n), length});
  return out;
}

// Returns the source itself so that the caller can set it up, for example as looping, before
// storing a reference to it.
engine::AudioSource& channel(engine::World& world, const char* name, engine::GameObject& hub) {
  return world.createObject(name, &hub).addComponent<engine::AudioSource>();
}

}  // namespace

hover_race::SoundManager& buildSpaceSoundHub(engine::World& world, bool takeStoredRewards) {
  engine::GameObject& object = world.createObject("SoundManager");
  auto& hub = object.addComponent<hover_race::SoundManager>();
  // StoredRewards looks for the manager on its own object when it is created, so the manager has
  // to be added first.
  if (takeStoredRewards) object.addComponent<StoredRewards>();
  auto& music = channel(world, "backGroundSound", object);
  music.loop = true;
  hub.backGroundSound = engine::Ref(&music);
  hub.buttonClick = engine::Ref(&channel(world, "buttonClick", object));
  hub.shipSound = engine::Ref(&channel(world, "shipSound", object));
  auto& race = channel(world, "PlayAreaBack", object);
  race.loop = true;
  hub.PlayAreaBack = engine::Ref(&race);
  hub.backgroundSounds = clips(kMenuTracks, 120);
  hub.buttonSounds = clips(kButtonClips, 0.3f);
  hub.shipSounds = clips(kShipClips, 1);
  hub.PlayBack = clips(kRaceTracks, 180);
  return hub;
}

}  // namespace scenes::space
