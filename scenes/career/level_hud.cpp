/*
 * Builds the whole overlay of a race in one call: starting grid, race panel, pause, knocked-out
 * and race-complete panels, replay, drift and a fade, on one canvas. Small helpers make the
 * widgets, and references to them are stored in the race UI and the play-area manager, for those
 * to fill and show. The top-level panels start switched off and the labels start empty. Buttons
 * reach their handlers by operation name, on the UI or the race manager. Positions count from the
 * parent's centre, with y growing upwards.
 */
#include "scenes/career/level_hud.hpp"

#include <fmt/format.h>

#include "car_race/race_control/game_manager_play_area.hpp"
#include "car_race/ui/race_ui.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"
#include "scenes/common/scene_kit.hpp"

namespace scenes::career {

namespace {

using engine::Ref;

// One length for the starting grid, the in-race standings and the results, so the three lists hold
// the same number of slots.
constexpr int kRows = 6;
// The racer rows' columns: position, driver, car, best lap, total time.
constexpr float kColumns[] = {-560, -400, -170, 30, 200};

// Starts hidden unless told otherwise. The box reaches 640 to each side of the centre and 360 up
// and down.
engine::GameObject& panel(engine::World& w, const char* name, engine::GameObject& parent,
                          bool active = false) {
  return uiNode(w, name, &parent, {{0, 0}, {1280, 720}}, active);
}

// A panel that covers the screen, dimming the race behind it (nothing under it takes the
// pointer), with a backdrop box of `box` behind its own widgets.
engine::GameObject& modal(engine::World& w, const char* name, engine::GameObject& parent, engine::Vec2 box,
                          engine::Vec2 boxAt = {0, 0}) {
  engine::GameObject& node = uiNode(w, name, &parent, {{0, 0}, {1920, 1080}}, false);
  node.addComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.45f};
  uiBackdrop(w, std::string(name) + "Backdrop", &node, box, boxAt);
  return node;
}

// Column headers over the racer rows, at the rows' columns.
void rowHeaders(engine::World& w, const std::string& prefix, engine::GameObject& parent, float y) {
  // The widths repeat those of the labels in row(), so a column changed in one place must be
  // changed in the other to keep headers over their values.
  struct Column {
    const char* header;
    float x;
    float width;
  };
  for (const Column& c :
       {Column{"Pos", kColumns[0], 80}, Column{"Driver", kColumns[1], 220}, Column{"Car", kColumns[2], 220},
        Column{"Best lap", kColumns[3], 160}, Column{"Total", kColumns[4], 160}})
    uiText(w, prefix + " " + c.header, &parent, c.header, {{c.x, y}, {c.width, 40}}, 24).color =
        engine::Color{1, 0.85f, 0.4f, 1};
}

// Makes a text with nothing in it yet and hands back a reference, so a caller can place the widget
// and wire it to a UI field in one statement.
Ref<engine::Text> label(engine::World& w, std::string name, engine::GameObject& parent, engine::Vec2 at,
                        int size = 28, engine::Vec2 box = {320, 48}) {
  return Ref(&uiText(w, std::move(name), &parent, "", {at, box}, size));
}

// `i` counts from 0 but the names from 1: "Grid Row" with i = 0 gives "Grid Row 1 Position" and so
// on. The labels sit at height 0 of their line, so only the line carries `y`.
car_race::RacerInfoUI row(engine::World& w, const std::string& prefix, int i, engine::GameObject& parent,
                          float y) {
  engine::GameObject& line = uiNode(w, fmt::format("{} {}", prefix, i + 1), &parent, {{0, y}, {1000, 44}});
  car_race::RacerInfoUI info;
  info.position =
      label(w, fmt::format("{} {} Position", prefix, i + 1), line, {kColumns[0], 0}, 24, {80, 40});
  info.name = label(w, fmt::format("{} {} Name", prefix, i + 1), line, {kColumns[1], 0}, 24, {220, 40});
  info.vehicleName =
      label(w, fmt::format("{} {} Vehicle", prefix, i + 1), line, {kColumns[2], 0}, 24, {220, 40});
  info.bestLapTime =
      label(w, fmt::format("{} {} Best", prefix, i + 1), line, {kColumns[3], 0}, 24, {160, 40});
  info.totalTime = label(w, fmt::format("{} {} Total", prefix, i + 1), line, {kColumns[4], 0}, 24, {160, 40});
  return info;
}

// `operation` names the handler on `target` as plain text, so a misspelt one still compiles. The
// reference returned is to the button's object, not to the Button, so its holder can show or hide
// the whole thing.
Ref<engine::GameObject> button(engine::World& w, const char* name, engine::GameObject& parent,
                               const char* caption, engine::Component& target, const char* operation,
                               engine::Vec2 at) {
  return Ref(&uiButton(w, name, &parent, caption, &target, operation, {}, {at, {220, 70}}).gameObject());
}

engine::Toggle& toggle(engine::World& w, const char* name, engine::GameObject& parent, engine::Vec2 at) {
  engine::GameObject& node = uiNode(w, name, &parent, {at, {160, 60}});
  auto& face = node.addComponent<engine::Image>();
  face.sprite = engine::Sprite::of({std::string(name) + " Face", 128, 64});
  auto& t = node.addComponent<engine::Toggle>();
  t.targetGraphic = Ref<engine::Graphic>(face);
  // Child 0: the check mark the touch choice turns on and off.
  auto& mark = uiImage(w, std::string(name) + " Mark", &node, "Check Mark", {{0, 0}, {40, 40}});
  // The mark has to be child 0, so anything else put under this node must come after it.
  t.graphic = Ref<engine::Graphic>(mark);
  return t;
}

// A slider used as a gauge: the player cannot drag it, and `max` sets the scale its values are
// given in.
Ref<engine::Slider> bar(engine::World& w, const char* name, engine::GameObject& parent, engine::Vec2 at,
                        float max) {
  engine::GameObject& node = uiNode(w, name, &parent, {at, {260, 24}});
  auto& s = node.addComponent<engine::Slider>();
  s.setMaxValue(max);
  s.interactable = false;
  return Ref(&s);
}

}  // namespace

// Call it once for a given `ui` and `game`: the rows, standings, toggles and sprites are appended
// to their lists, so a second call would double them.
void buildLevelHud(engine::World& w, car_race::RaceUI& ui, car_race::GameManagerPlayArea& game,
                   kits::racing::RaceManager& raceManager) {
  engine::GameObject& canvas = uiCanvas(w, "RaceCanvas", nullptr, 10).gameObject();

  // Starting grid.
  engine::GameObject& grid = panel(w, "startingGridPanel", canvas);
  ui.startingGridPanel = Ref(&grid);
  // Low on the screen, clear of where the race's own labels come.
  uiBackdrop(w, "startingGridBackdrop", &grid, {900, 320}, {-180, -290});
  rowHeaders(w, "Grid", grid, -155);
  // Rows run from -195 down to -405 in steps of 42, inside the backdrop, which spans -130 to -450.
  for (int i = 0; i < kRows; ++i) ui.startingGrid.push_back(row(w, "Grid Row", i, grid, -195 - 42.0f * i));

  // Race panel: times, standings, gauges, touch buttons and pause.
  engine::GameObject& race = panel(w, "racePanel", canvas);
  ui.racePanel = Ref(&race);
  car_race::RacingUI& r = ui.racingUI;
  r.rank = label(w, "rank", race, {-520, 320});
  r.lap = label(w, "lap", race, {-520, 270});
  uiCaption(w, "currentLapTimeCaption", &race, "Time left", {{-230, 320}, {160, 40}}, 26);
  r.currentLapTime = label(w, "currentLapTime", race, {0, 320}, 40);
  r.previousLapTime = label(w, "previousLapTime", race, {-520, 220});
  r.bestLapTime = label(w, "bestLapTime", race, {-520, 170});
  r.totalTime = label(w, "totalTime", race, {-520, 120});
  r.raceInfo = label(w, "raceInfo", race, {0, 200}, 34, {700, 60});
  r.finishedText = label(w, "finishedText", race, {0, 100}, 60, {700, 90});
  r.wrongwayText = label(w, "wrongwayText", race, {0, 40}, 48, {500, 70});
  r.wrongwayImage = Ref(&uiImage(w, "wrongwayImage", &race, "Wrong Way", {{0, -40}, {120, 120}}));
  // Only the component is disabled, not its object, so the image has to be switched back on with
  // setEnabled.
  r.wrongwayImage->setEnabled(false);
  engine::GameObject& standings = uiNode(w, "Standings", &race, {{520, 120}, {260, 320}});
  for (int i = 0; i < kRows; ++i) {
    engine::GameObject& slot =
        uiNode(w, fmt::format("Standing {}", i + 1), &standings, {{0, 125 - 50.0f * i}, {260, 44}}, false);
    // Only position and name get a label here; the car, best lap and total references stay empty,
    // so a standing cannot be treated like a grid row.
    car_race::RacerInfoUI info;
    info.position = label(w, fmt::format("Standing {} Position", i + 1), slot, {-100, 0}, 24, {50, 40});
    info.name = label(w, fmt::format("Standing {} Name", i + 1), slot, {30, 0}, 24, {200, 40});
    r.inRaceStandings.push_back(info);
  }
  ui.wontime = label(w, "wontime", race, {0, 270}, 30, {500, 48});
  // The track's map at the left edge, clear of the times and of the starting grid (the window
  // draws the path and the racers).
  engine::GameObject& minimap = uiNode(w, "minimap", &race, {{-780, -20}, {240, 240}});
  // The map spans -900 to -660, outside the 1280 wide race panel but within the 1920 wide area the
  // modals cover. It is only a picture, so it takes no pointer.
  uiRawImage(w, "MinimapTrack", &minimap, "Minimap Career", {{0, 0}, {240, 240}}).raycastTarget = false;
  // The speedometer with the speed under it, the gear beside it and the nitro bar at the bottom.
  ui.speedMeter = Ref(&uiImage(w, "speedMeter", &race, "Speed Meter", {{480, -160}, {200, 200}}));
  ui.speedMeter->raycastTarget = false;
  // The needle shares the speedometer's centre, so the two have to be moved together.
  ui.vehicleUI.needle = Ref(&uiNode(w, "needle", &race, {{480, -160}, {8, 90}}));
  ui.vehicleUI.currentSpeed = label(w, "currentSpeed", race, {480, -290}, 28, {240, 44});
  uiText(w, "currentGearCaption", &race, "Gear", {{630, -125}, {80, 36}}, 22);
  ui.vehicleUI.currentGear = label(w, "currentGear", race, {630, -165}, 28, {80, 44});
  uiCaption(w, "nitroBarCaption", &race, "Nitro", {{290, -335}, {120, 30}}, 22);
  ui.vehicleUI.nitroBar = Ref(&uiImage(w, "nitroBar", &race, "Nitro Bar", {{480, -335}, {240, 20}}));
  ui.vehicleUI.nitroBar->raycastTarget = false;
  game.reverseText =
      Ref(&uiText(w, "reverseText", &race, "REVERSE", {{0, -100}, {300, 50}}, 36).gameObject());
  // The pause button in the corner, above the standings.
  uiButton(w, "PauseButton", &race, "II", &ui, "PauseResume", {}, {{580, 320}, {110, 70}});

  // Pause panel with the settings toggles.
  engine::GameObject& pause = modal(w, "pausePanel", canvas, {900, 620}, {0, -20});
  uiText(w, "pauseTitle", &pause, "Paused", {{0, 230}, {600, 70}}, 48);
  ui.pausePanel = Ref(&pause);
  // The same operation as the corner button: PauseResume serves both to pause and to go on.
  button(w, "ResumeButton", pause, "RESUME", ui, "PauseResume", {0, 120});
  button(w, "PauseRestartButton", pause, "RESTART", ui, "Restart", {0, 30});
  button(w, "PauseExitButton", pause, "EXIT", ui, "Exit", {0, -60});
  // The order is fixed: 0 sound, 1 music, 2 tilt, 3 touch. The captions and the index used for
  // TouchCall below depend on it. The four stand at x = -300, -100, 100 and 300.
  const char* toggleNames[] = {"SoundToggle", "MusicToggle", "TiltToggle", "TouchToggle"};
  for (int i = 0; i < 4; ++i)
    game.settingToggles.emplace_back(&toggle(w, toggleNames[i], pause, {-300.0f + 200 * i, -180}));
  const char* toggleCaptions[] = {"Sound", "Music", "Tilt", "Touch"};
  for (int i = 0; i < 4; ++i)
    uiText(w, std::string(toggleNames[i]) + "Caption", &pause, toggleCaptions[i],
           {{-300.0f + 200 * i, -245}, {160, 40}}, 24);
  game.settingToggles[3]->onValueChanged.addDynamicCall(Ref<engine::Component>(&game), "TouchCall");
  // On and off pairs in toggle order: toggle i has its pictures at 2i and 2i + 1, so tilt (2) has
  // 4 and 5. Touch has no pair here; it has the check mark.
  for (const char* sprite : {"Sound On", "Sound Off", "Music On", "Music Off", "Tilt On", "Tilt Off"})
    game.toggle_on_off.push_back(engine::Sprite::of({sprite, 128, 64}));

  // Knocked out.
  engine::GameObject& fail = modal(w, "failRacePanel", canvas, {1000, 420}, {0, 30});
  ui.failRacePanel = Ref(&fail);
  ui.failTitle = label(w, "failTitle", fail, {0, 150}, 48, {700, 70});
  ui.failReason = label(w, "failReason", fail, {0, 80}, 28, {900, 48});
  button(w, "FailRestartButton", fail, "RESTART", ui, "Restart", {-150, -100});
  button(w, "FailExitButton", fail, "EXIT", ui, "Exit", {150, -100});

  // Race complete: place, results, rewards, the reward car's card and the way on.
  engine::GameObject& complete = modal(w, "raceCompletePanel", canvas, {1240, 720}, {0, 0});
  ui.raceCompletePanel = Ref(&complete);
  // Shown by the race when the clock ran out before the finish.
  engine::GameObject& timeUp = uiNode(w, "timeUp", &complete, {{0, 300}, {500, 80}}, false);
  uiText(w, "timeUpText", &timeUp, "Time up", {{0, 0}, {500, 80}}, 48).color =
      engine::Color{1, 0.4f, 0.3f, 1};
  // Starts switched off. It spans -250 to 250, between the two place labels at the same height,
  // which end at -350 and begin at 350.
  game.timeUp = Ref(&timeUp);
  ui.mypos = label(w, "mypos", complete, {-450, 300}, 40, {200, 80});
  ui.raceCompletePos = label(w, "raceCompletePos", complete, {450, 300}, 40, {200, 80});
  engine::GameObject& results = uiNode(w, "raceResultsPanel", &complete, {{0, 60}, {1100, 400}});
  ui.raceResultsPanel = Ref(&results);
  rowHeaders(w, "Result", results, 170);
  for (int i = 0; i < kRows; ++i) ui.raceResults.push_back(row(w, "Result Row", i, results, 125 - 50.0f * i));
  // Takes the same place as raceResultsPanel and starts off while that one starts on; the two
  // would overlap, so only one should show at a time.
  engine::GameObject& driftResults = uiNode(w, "driftResultsPanel", &complete, {{0, 60}, {900, 330}}, false);
  ui.driftResultsPanel = Ref(&driftResults);
  ui.driftResults.totalPoints = label(w, "totalPoints", driftResults, {0, 120}, 30, {600, 48});
  ui.driftResults.driftRaceTime = label(w, "driftRaceTime", driftResults, {0, 70}, 30, {600, 48});
  ui.driftResults.bestDrift = label(w, "bestDrift", driftResults, {0, 20}, 30, {600, 48});
  ui.driftResults.longestDrift = label(w, "longestDrift", driftResults, {0, -30}, 30, {600, 48});
  ui.driftResults.gold = Ref(&uiImage(w, "gold", &driftResults, "Gold Medal", {{-150, -110}, {80, 80}}));
  ui.driftResults.silver = Ref(&uiImage(w, "silver", &driftResults, "Silver Medal", {{0, -110}, {80, 80}}));
  ui.driftResults.bronze = Ref(&uiImage(w, "bronze", &driftResults, "Bronze Medal", {{150, -110}, {80, 80}}));
  ui.rewardTexts.rewardCurrency = label(w, "rewardCurrency", complete, {-400, -150}, 26, {400, 40});
  ui.rewardTexts.rewardVehicle = label(w, "rewardVehicle", complete, {-400, -190}, 26, {400, 40});
  ui.rewardTexts.rewardTrack = label(w, "rewardTrack", complete, {-400, -230}, 26, {400, 40});
  // Each stat's label ends where its bar begins, at -70: labels are 140 wide around -140, bars 260
  // wide around 60.
  engine::GameObject& card = uiNode(w, "RewardCard", &complete, {{380, -180}, {420, 220}});
  game.carNameText = label(w, "carNameText", card, {0, 90}, 30, {400, 44});
  game.topSpeed = bar(w, "topSpeed", card, {60, 40}, 200);
  game.handling = bar(w, "handling", card, {60, 0}, 10);
  game.nitro = bar(w, "nitro", card, {60, -40}, 10);
  game.topSpeedText = label(w, "topSpeedText", card, {-140, 40}, 22, {140, 36});
  game.handlingTxt = label(w, "handlingTxt", card, {-140, 0}, 22, {140, 36});
  game.nitroText = label(w, "nitroText", card, {-140, -40}, 22, {140, 36});
  // `ui` keeps EXIT and NEXT but not the two buttons below. At 250 apart and 220 wide, neighbours
  // leave a gap of 30.
  ui.exit = button(w, "exit", complete, "EXIT", ui, "Exit", {-250, -300});
  ui.next = button(w, "next", complete, "NEXT", ui, "NextLevel", {250, -300});
  button(w, "RestartButton", complete, "RESTART", ui, "Restart", {0, -300});
  // Replays belong to the race manager, so this button and SKIP below call it and not `ui`.
  button(w, "ReplayButton", complete, "REPLAY", raceManager, "StartReplay", {500, -300});

  // Replay progress, drift scores and the full-screen fade.
  engine::GameObject& replay = panel(w, "replayPanel", canvas);
  ui.replayPanel = Ref(&replay);
  ui.progressBar = Ref(&uiImage(w, "progressBar", &replay, "Replay Progress", {{0, -460}, {1000, 16}}));
  button(w, "ReplaySkipButton", replay, "SKIP", raceManager, "StopReplay", {560, 320});
  engine::GameObject& drift = panel(w, "driftPanel", canvas);
  ui.driftUI.driftPanel = Ref(&drift);
  ui.driftUI.totalDriftPoints = label(w, "totalDriftPoints", drift, {0, 250});
  ui.driftUI.currentDriftPoints = label(w, "currentDriftPoints", drift, {0, 210});
  ui.driftUI.driftMultiplier = label(w, "driftMultiplier", drift, {0, 170});
  ui.driftUI.driftStatus = label(w, "driftStatus", drift, {0, 130});
  ui.driftUI.goldPoints = label(w, "goldPoints", drift, {-520, -250});
  ui.driftUI.silverPoints = label(w, "silverPoints", drift, {-520, -290});
  ui.driftUI.bronzePoints = label(w, "bronzePoints", drift, {-520, -330});
  auto& fade = uiImage(w, "screenFade", &canvas, "Black", {{0, 0}, {1920, 1080}});
  fade.color = engine::Color{0, 0, 0, 0};
  // The fade covers the whole screen even when fully transparent, so as a raycast target it would
  // swallow presses meant for the buttons under it.
  fade.raycastTarget = false;
  ui.screenFade = Ref(&fade);
  // A child of the canvas rather than of a panel, so it can show whichever panels are switched
  // off.
  ui.racingUI.countdown = label(w, "countdown", canvas, {0, 0}, 90, {300, 140});
}

}  // namespace scenes::career
