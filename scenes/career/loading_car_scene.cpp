/*
 * Builds the loading screen: one canvas holds a progress slider and the text labels, and a
 * separate object carries the LoadingManage component that refers to them. The builder only wires
 * fields and sets starting texts; progress is left to that component.
 */
#include "scenes/career/loading_car_scene.hpp"

#include "career/loading_manage.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"

namespace scenes::career {

namespace {

// Makes a text object that ignores pointer hits. Without a text argument it starts empty.
engine::Text& label(engine::World& w, std::string name, engine::GameObject* parent, std::string text = {}) {
  engine::GameObject& o = w.createObject(std::move(name), parent);
  o.addComponent<engine::RectTransform>();
  auto& t = o.addComponent<engine::Text>();
  t.text = std::move(text);
  t.raycastTarget = false;
  return t;
}

}  // namespace

void buildLoadingCar(engine::World& w) {
  engine::GameObject& canvas = w.createObject("LoadingCanvas");
  canvas.addComponent<engine::RectTransform>();
  canvas.addComponent<engine::Canvas>();
  engine::GameObject& barObject = w.createObject("perSlider", &canvas);
  barObject.addComponent<engine::RectTransform>();
  auto& bar = barObject.addComponent<engine::Slider>();
  // The slider counts in whole percent up to 100, in step with the label that starts at "0%".
  bar.setMaxValue(100);
  bar.setWholeNumbers(true);

  // Texts first: the screen fills them in when it is created.
  engine::GameObject& screen = w.createObject("LoadingManage");
  // Kept apart from the canvas, so hiding the canvas does not deactivate this component.
  auto& loading = screen.addComponent<::career::LoadingManage>();
  loading.modeName = label(w, "modeName", &canvas);
  loading.mapName = label(w, "mapName", &canvas);
  loading.numOfLap = label(w, "numOfLap", &canvas);
  loading.distanceMeter = label(w, "distanceMeter", &canvas);
  loading.percent = label(w, "percent", &canvas, "0%");
  loading.subtask1 = label(w, "subtask1", &canvas, "Preparing the track");
  loading.subtask2 = label(w, "subtask2", &canvas, "Warming up the engines");
  loading.perSlider = bar;
}

}  // namespace scenes::career
