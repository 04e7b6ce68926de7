/*
 * Passes the string set on a button unchanged to the world's levelSelectScr channel; an enabled
 * SplashManager receives it in LevelSelectScreenListener.
 */
#include "hangar/level_select_screen.hpp"

#include "engine/world.hpp"
#include "hangar/hangar_channels.hpp"

namespace hangar {

void LevelSelectScreen::LevelSelectScreenListenerHere(std::string value) {
  hangarChannels(world()).levelSelectScr.raise(value);
}

void LevelSelectScreen::registerOperations(engine::Operations& ops) {
  ops.add("LevelSelectScreenListenerHere", &LevelSelectScreen::LevelSelectScreenListenerHere);
}

}  // namespace hangar
