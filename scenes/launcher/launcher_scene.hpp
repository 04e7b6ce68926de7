#pragma once
// The window's first scene, "Launcher": one entry per game whose menu scene is registered (the
// space game's hangar, or its first race while there is no hangar; the car career; the driving
// missions), and Quit. F1 brings the player back here from any scene, and a game's own quit
// too.

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/object.hpp"

namespace engine {
class World;
}

namespace scenes {

/// One entry of the launcher: its caption, the object's name and the scene it opens.
struct LauncherEntry {
  std::string caption;
  std::string objectName;
  std::string scene;
};

/// The entries to show in `world`, in order: only those whose scene is registered.
std::vector<LauncherEntry> launcherEntries(engine::World& world);

/// The launcher's buttons call Open with the scene to load; Quit closes the app. The back key
/// asks first (the quit panel), and on the question takes it back.
class Launcher : public engine::Component {
 public:
  engine::Ref<engine::GameObject> quitPanel;

  void onCreate() override;
  void onFrame() override;
  void Open(std::string scene);
  void AskQuit();
  void CancelQuit();
  void Quit();
  void registerOperations(engine::Operations& ops) override;
};

/// Registers the "Launcher" scene.
void registerLauncherScene(engine::World& world);

}  // namespace scenes
