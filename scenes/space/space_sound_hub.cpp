#include "scenes/space/space_sound_hub.hpp"

#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "hover_race/sound_manager.hpp"
#include "scenes/space/stored_rewards.hpp"

namespace scenes::space {

namespace {

std::vector<engine::AudioClip> clips(const std::vector<std::string>& names, float length) {
  std::vector<engine::AudioClip> out;
  for (const auto& n : names) out.push_back({n, length});
  return out;
}

engine::AudioSource& channel(engine::World& world, const char* name, engine::GameObject& hub) {
  return world.createObject(name, &hub).addComponent<engine::AudioSource>();
}

}  // namespace

hover_race::SoundManager& buildSpaceSoundHub(engine::World& world, bool takeStoredRewards) {
  engine::GameObject& object = world.createObject("SoundManager");
  auto& hub = object.addComponent<hover_race::SoundManager>();
  if (takeStoredRewards) object.addComponent<StoredRewards>();
  auto& music = channel(world, "backGroundSound", object);
  music.loop = true;
  hub.backGroundSound = engine::Ref(&music);
  hub.buttonClick = engine::Ref(&channel(world, "buttonClick", object));
  hub.shipSound = engine::Ref(&channel(world, "shipSound", object));
  auto& race = channel(world, "PlayAreaBack", object);
  race.loop = true;
  hub.PlayAreaBack = engine::Ref(&race);
  hub.backgroundSounds = clips({"Hangar Theme A", "Hangar Theme B"}, 120);
  // Button ids: 0 click, 1 purchase, 2 free view, 3 free view back, 4 launch, 6 ship change,
  // 8 upgrade; the others are spare.
  hub.buttonSounds = clips({"Click", "Purchase", "Free View", "Free View Back", "Launch", "Denied", "Swipe",
                            "Click Soft", "Upgrade"},
                           0.3f);
  hub.shipSounds = clips({"Alien Attack", "Alien Down", "Wall Hit", "Hull Creak", "Shield Hum",
                          "Missile Launch", "Nitro", "Shield Ready", "Pad", "Shield Up", "Low Health"},
                         1);
  hub.PlayBack = clips({"Race Theme Orbit", "Race Theme Nebula", "Race Theme Ion"}, 180);
  return hub;
}

}  // namespace scenes::space
