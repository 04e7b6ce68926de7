/*
 * Builds the launcher scene and runs its component. The registered builder makes a camera, a
 * canvas and one Launcher, and gives that Launcher to the buttons as the target of operations
 * named by strings, so a press reaches Open, Quit or CancelQuit through the table filled in
 * registerOperations. The scene registry decides which games get a button, and Open asks it again
 * to see whether preferences must be filled in before the load. The back key works beside the
 * buttons: it opens and closes the quit panel, whose active flag is the record of whether the
 * question is up.
 */
#include "scenes/launcher/launcher_scene.hpp"

#include <array>

#include "core/scene_names.hpp"
#include "core/tags.hpp"
#include "engine/app/app_services.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/race_keys.hpp"
#include "scenes/common/scene_kit.hpp"

namespace scenes {

namespace {

namespace names = core::scene_names;

// What the hangar would have written before its first race: the player's ship and name, and
// the first planet's place rewards (1st to 3rd of its two levels). Only unset keys are written.
constexpr std::array<int, 6> kFirstPlanetRewards = {25, 15, 5, 30, 20, 10};
constexpr const char* kDefaultShip = "Ship-1";
constexpr const char* kDefaultPilot = "Pilot";

void prepareRaceWithoutHangar(engine::PrefStore& prefs) {
  // An empty string counts as unset, so a ship or name stored earlier survives every later call.
  if (prefs.getString(hover_race::keys::SelectedShip).empty())
    prefs.setString(hover_race::keys::SelectedShip, kDefaultShip);
  if (prefs.getString(hover_race::keys::UserName).empty())
    prefs.setString(hover_race::keys::UserName, kDefaultPilot);
  // The six rewards are judged together: one non-zero value keeps them all. Stored rewards of 25,
  // 0, 5, 30, 20, 10 stay as they are, and the 0 is not filled with 15.
  bool anyReward = false;
  for (int i = 0; i < 6; ++i) anyReward = anyReward || prefs.getInt(hover_race::keys::reward(i)) != 0;
  if (!anyReward)
    for (int i = 0; i < 6; ++i)
      prefs.setInt(hover_race::keys::reward(i), kFirstPlanetRewards[static_cast<std::size_t>(i)]);
}

// Button faces, one colour per game.
constexpr engine::Color kEntryColors[] = {engine::Color::fromBytes(60, 110, 210),
                                          engine::Color::fromBytes(215, 120, 40),
                                          engine::Color::fromBytes(60, 160, 80)};
constexpr engine::Color kQuitColor = engine::Color::fromBytes(170, 60, 60);
constexpr engine::Color kPanelColor = engine::Color::fromBytes(34, 40, 66);

}  // namespace

std::vector<LauncherEntry> launcherEntries(engine::World& world) {
  const engine::SceneRegistry& registry = world.sceneRegistry();
  std::vector<LauncherEntry> entries;
  // This only picks a candidate. With neither the hangar nor the first planet registered, the
  // check below drops the entry.
  const std::string_view space = registry.has(names::Hangar) ? names::Hangar : names::Planets.front();
  if (registry.has(space)) entries.push_back({"Space Race", "SpaceButton", std::string(space)});
  if (registry.has(names::CareerMenu))
    entries.push_back({"Car Career", "CareerButton", std::string(names::CareerMenu)});
  if (registry.has(names::MissionsMenu))
    entries.push_back({"Driving Missions", "MissionsButton", std::string(names::MissionsMenu)});
  return entries;
}

// A game left paused (time scale 0, sound down) or finishing (time scale 2) does not carry its
// state into the launcher or the next game.
void Launcher::onCreate() {
  world().time().setTimeScale(1);
  world().audio().setListenerVolume(1);
}

void Launcher::Open(std::string scene) {
  // Without the hangar the space game's race opens straight away, with the hangar's choices.
  if (scene == names::Planets.front() && !world().sceneRegistry().has(names::Hangar))
    prepareRaceWithoutHangar(world().prefs());
  // The load comes last, so the preferences are already written whenever the new scene starts.
  world().loadScene(scene);
}

void Launcher::onFrame() {
  // The back key on the launcher asks before the app closes; on the question it takes it back.
  if (!world().input().backPressed()) return;
  // The panel's own flag picks the branch, so repeated presses alternate between the two. With no
  // panel set, the press goes to AskQuit, which then does nothing.
  if (quitPanel && quitPanel->activeSelf())
    CancelQuit();
  else
    AskQuit();
}

void Launcher::AskQuit() {
  if (quitPanel) quitPanel->setActive(true);
}

void Launcher::CancelQuit() {
  if (quitPanel) quitPanel->setActive(false);
}

void Launcher::Quit() { world().app().quit(); }

// These strings must match the ones buildLauncher passes to uiButton; Open also takes the scene
// name carried as the button's argument.
void Launcher::registerOperations(engine::Operations& ops) {
  ops.add("Open", &Launcher::Open);
  ops.add("AskQuit", &Launcher::AskQuit);
  ops.add("CancelQuit", &Launcher::CancelQuit);
  ops.add("Quit", &Launcher::Quit);
}

namespace {

void buildLauncher(engine::World& world) {
  engine::RenderSettings& look = engine::renderSettings(world);
  look.skybox = engine::makeMaterial("Sky Launcher", engine::Color::fromBytes(18, 22, 40));
  engine::GameObject& camera = world.createObject("Main Camera");
  camera.setTag(core::tags::MainCamera);
  camera.addComponent<engine::Camera>().backgroundColor = engine::Color::fromBytes(18, 22, 40);

  auto& launcher = world.createObject("Launcher").addComponent<Launcher>();
  engine::Canvas& canvas = uiCanvas(world, "LauncherCanvas", nullptr, 0);
  engine::GameObject& root = canvas.gameObject();
  uiText(world, "Title", &root, "<b>TRIDRIVE</b>", {{0, 330}, {1400, 160}}, 110);
  uiText(world, "Subtitle", &root, "<color=#9FB4FF>Three driving games in one garage</color>",
         {{0, 220}, {1400, 70}}, 40);

  const std::vector<LauncherEntry> entries = launcherEntries(world);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Entries 0, 1 and 2 are centred at 60, -110 and -280, and a height of 130 leaves 40 between
    // them. A fourth would land at -450, on top of the hint at -440.
    const float y = 60.0f - 170.0f * static_cast<float>(i);
    engine::Button& button = uiButton(world, entries[i].objectName, &root, entries[i].caption, &launcher,
                                      "Open", engine::Arg{entries[i].scene}, {{0, y}, {720, 130}});
    // The colour follows the position in the list, so a missing first game moves the others up one
    // colour. The modulo keeps the index inside the three colours.
    button.gameObject().getComponent<engine::Image>()->color = kEntryColors[i % 3];
    if (auto* caption = button.gameObject().getComponentInChildren<engine::Text>()) {
      caption->fontSize = 52;
      caption->fontStyle = engine::FontStyle::Bold;
    }
  }
  if (entries.empty())
    uiText(world, "NoGames", &root, "No game is built into this app.", {{0, 0}, {1200, 80}}, 44);
  uiText(world, "Hint", &root,
         "<color=#B0B8D0>Arrows or WASD to drive, Space to brake, Esc back, F1 back here, F11 full "
         "screen, F12 screenshot</color>",
         {{0, -440}, {1800, 60}}, 30);
  // This button quits at once; only the back key goes through the question.
  engine::Button& quit =
      uiButton(world, "QuitButton", &root, "Quit", &launcher, "Quit", {}, {{790, 470}, {260, 90}});
  quit.gameObject().getComponent<engine::Image>()->color = kQuitColor;
  quit.gameObject().getComponentInChildren<engine::Text>()->fontSize = 36;

  // The question the back key asks: over everything, with its two answers.
  engine::GameObject& panel = uiNode(world, "QuitPanel", &root, {{0, 0}, {1920, 1080}});
  panel.addComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.75f};
  uiImage(world, "QuitBox", &panel, "Panel", {{0, 0}, {900, 420}}).color = kPanelColor;
  uiText(world, "QuitQuestion", &panel, "<b>Quit Tridrive?</b>", {{0, 90}, {800, 100}}, 56);
  uiButton(world, "QuitConfirm", &panel, "Quit", &launcher, "Quit", {}, {{-190, -90}, {300, 100}})
      .gameObject()
      .getComponent<engine::Image>()
      ->color = kQuitColor;
  uiButton(world, "QuitCancel", &panel, "Stay", &launcher, "CancelQuit", {}, {{190, -90}, {300, 100}});
  // Hidden once its children are in place, so showing it later takes a single flag.
  panel.setActive(false);
  // Until this reference is set, AskQuit and CancelQuit have no panel to act on.
  launcher.quitPanel = engine::Ref(&panel);
}

}  // namespace

// Only the builder function is handed over under the scene's name; nothing is built by this call.
void registerLauncherScene(engine::World& world) {
  world.sceneRegistry().add(std::string(names::Launcher), buildLauncher);
}

}  // namespace scenes
