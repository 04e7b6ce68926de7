/*
 * Builds the career's loading screen and resets the render look it shares with the career menu.
 * The widgets are laid out on one canvas and handed to a LoadingManage component through its
 * fields; nothing here moves the bar or fills in the level's facts.
 */
#include "scenes/career/loading_car_scene.hpp"

#include "career/loading_manage.hpp"
#include "engine/game_object.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "scenes/common/scene_kit.hpp"

namespace scenes::career {

// Assigning a fresh RenderSettings clears whatever the previous scene left behind, so it has to
// come before the skybox is set or it would wipe the new sky as well.
void applyCareerMenuLook(engine::World& w) {
  engine::RenderSettings& look = engine::renderSettings(w);
  look = engine::RenderSettings{};
  look.skybox = engine::makeMaterial("Sky CareerMenu", kCareerMenuSky);
}

// The level's facts in a column over the bar, the percent beside the bar, the two tasks under it.
void buildLoadingCar(engine::World& w) {
  applyCareerMenuLook(w);
  engine::GameObject& canvas = uiCanvas(w, "LoadingCanvas", nullptr, 0).gameObject();
  uiText(w, "loadingTitle", &canvas, "Loading the race", {{0, 330}, {900, 90}}, 56);
  engine::GameObject& barObject = uiNode(w, "perSlider", &canvas, {{-60, -120}, {1000, 36}});
  auto& bar = barObject.addComponent<engine::Slider>();
  // The bar counts whole percents from 0 to 100 and is display only: with interactable off, the
  // user cannot drag it.
  bar.setMaxValue(100);
  bar.setWholeNumbers(true);
  bar.interactable = false;

  // Texts first: the screen fills them in when it is created.
  engine::GameObject& screen = w.createObject("LoadingManage");
  auto& loading = screen.addComponent<::career::LoadingManage>();
  auto line = [&](const char* name, const char* text, float y, int size) {
    return engine::Ref(&uiText(w, name, &canvas, text, {{0, y}, {1200, 60}}, size));
  };
  loading.modeName = line("modeName", "", 200, 44);
  loading.mapName = line("mapName", "", 130, 36);
  loading.numOfLap = line("numOfLap", "", 70, 32);
  loading.distanceMeter = line("distanceMeter", "", 10, 32);
  // The bar is centred at -60 and 1000 wide, so it ends at 440. This label is centred at 560 and
  // 160 wide, so it starts at 480, leaving a gap of 40.
  loading.percent = engine::Ref(&uiText(w, "percent", &canvas, "0%", {{560, -120}, {160, 60}}, 36));
  loading.subtask1 = line("subtask1", "Preparing the track", -220, 28);
  loading.subtask2 = line("subtask2", "Warming up the engines", -280, 28);
  loading.perSlider = bar;
}

}  // namespace scenes::career
