/*
 * Polls the stored speed each frame and starts a clip when it passes the threshold for the
 * spoiler's current state.
 */
#include "missions/level/car_spoiler_animation.hpp"

#include "engine/animation/animation.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "missions/missions_keys.hpp"

namespace missions {

namespace {
constexpr const char* kOpenClip = "SP_Open";
constexpr const char* kCloseClip = "SP_Close";
}  // namespace

void Car_Spoiler_Animation::onFrame() {
  auto* clips = gameObject().getComponent<engine::Animation>();
  if (!clips) return;
  const float speed = world().prefs().getFloat(keys::CAR_SPEED_CHK);
  // Between 5 and 30 nothing changes, so a speed wavering around 30 does not flap the spoiler. A
  // change also waits for the opposite clip to end.
  if (speed > kOpenAbove && !Open && !clips->isPlaying(kCloseClip)) {
    // Set as the clip starts, which keeps the next frame from playing it again.
    Open = true;
    clips->play(kOpenClip);
  } else if (speed < kCloseBelow && Open && !clips->isPlaying(kOpenClip)) {
    Open = false;
    clips->play(kCloseClip);
  }
}

}  // namespace missions
