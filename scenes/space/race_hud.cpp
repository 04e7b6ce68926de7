/*
 * Builds the race interface as a tree of objects under one root and returns a struct that points
 * at the parts to be reached later. buildHud makes the canvases and a few fixed pieces, then
 * passes the same struct to one helper per group, and each helper stores its widgets in it. The
 * canvas numbers set the stacking: readouts at 0 and 1, controls at 2, panels at 3, the countdown
 * at 4. Panels for later moments are built inactive, and buttons reach the game manager through
 * named operations. Creation order matters, because several panels have their children looked up
 * by index.
 */
#include "scenes/space/race_hud.hpp"

#include <string>
#include <tuple>

#include "engine/assert.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/crash_panel.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_order/finish_line.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "scenes/common/picture_caption.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/space/race_levels.hpp"
#include "scenes/space/scoreboard_rows.hpp"

namespace scenes::space {

namespace {

// Layout in canvas pixels of a 1920 x 1080 screen; anchors name the screen's corners.
constexpr engine::Vec2 kTopLeft{0, 1};
// Positions are offsets from the anchor, with x growing to the right and y growing upward, so
// items at the right edge use a negative x and items at the top a negative y. The pause button at
// {-80, -80} from this corner therefore sits at 1840, 1000 on the 1920 x 1080 layout.
constexpr engine::Vec2 kTopRight{1, 1};
constexpr engine::Vec2 kBottomLeft{0, 0};
constexpr engine::Vec2 kBottomRight{1, 0};
constexpr engine::Vec2 kTop{0.5f, 1};
constexpr engine::Vec2 kCentre{0.5f, 0.5f};

// The pre-race panel: level, laps, planet and rewards (child 0), the first-race hint (child 1).
void buildBeforeGameStart(engine::World& world, RaceHud& hud, engine::GameObject& overlay,
                          hover_race::GameManager& game, const RaceLevel& level, int laps) {
  // All the details hang under RaceInfo, so they can be hidden together while the panel and its
  // hint stay. A new detail belongs under info; a child added to the panel ahead of the hint would
  // shift the hint's index.
  engine::GameObject& panel = uiNode(world, "beforeGameStart", &overlay, {{0, 0}, {1200, 700}, kCentre});
  hud.beforeGameStart = &panel;
  engine::GameObject& info = uiNode(world, "RaceInfo", &panel, {{0, 60}, {1200, 560}, kCentre});
  hud.raceInfo = &info;
  uiBackdrop(world, "RaceInfoBackdrop", &info, {1200, 560});
  uiText(world, "levelNoCaption", &info, "Level", {{-420, 250}, {200, 40}, kCentre}, 28);
  hud.levelNo =
      &uiText(world, "levelNo", &info, std::to_string(level.level), {{-420, 195}, {200, 70}, kCentre}, 48);
  uiText(world, "TotallapsCaption", &info, "Laps", {{420, 250}, {200, 40}, kCentre}, 28);
  // The same laps value decides how many lap time labels buildLapUi makes, so the total shown here
  // and the labels agree.
  hud.Totallaps =
      &uiText(world, "Totallaps", &info, std::to_string(laps), {{420, 195}, {200, 70}, kCentre}, 48);
  hud.planetName = &uiImage(world, "planetName", &info, "Planet Title", {{0, 210}, {480, 120}, kCentre});
  uiText(world, "RewardsCaption", &info, "Rewards (diamonds)", {{0, 100}, {800, 50}, kCentre}, 32);
  const char* places[3] = {"1st", "2nd", "3rd"};
  // The columns are 300 pixels apart: x is -300, 0 and 300 for i = 0, 1 and 2, which puts each
  // value under its place name. The push order makes index 0 the reward for first place.
  for (int i = 0; i < 3; ++i) {
    uiText(world, "Place " + std::to_string(i + 1), &info, places[i],
           {{-300.0f + 300.0f * static_cast<float>(i), 40}, {200, 60}, kCentre}, 36);
    hud.allRewardValues.push_back(
        &uiText(world, "allRewardValues" + std::to_string(i), &info, "0",
                {{-300.0f + 300.0f * static_cast<float>(i), -30}, {200, 60}, kCentre}, 36));
  }
  // The empty braces stand for no argument, unlike the PauseAlertButton buttons, which pass a
  // number.
  uiButton(world, "SkipDemo", &info, "Skip", &game, "SkipDemo", {}, {{0, -180}, {260, 90}, kCentre});
  uiText(world, "FirstRaceHint", &panel,
         "Steer left and right, hold thrust to speed up. Collect crystals, dodge the blocks by the walls.",
         {{0, -300}, {1200, 80}, kCentre}, 28);
}

// The race controls canvas: steering pad, nitro, shield, fire, pause and the control-mode button.
void buildRaceControls(engine::World& world, RaceHud& hud, engine::GameObject& parent,
                       hover_race::GameManager& game) {
  hud.raceControls = &uiCanvas(world, "raceControls", &parent, 2);
  engine::GameObject& canvas = hud.raceControls->gameObject();
  engine::GameObject& pad = uiNode(world, "touchControl", &canvas, {{220, 180}, {400, 200}, kBottomLeft});
  hud.touchControl = &pad;
  // The arrows are plain images with no operation attached, unlike the buttons below; the HUD
  // hands out the pad that holds them as a whole.
  uiImage(world, "SteerLeft", &pad, "Arrow Left", {{-100, 0}, {160, 160}, kCentre});
  uiImage(world, "SteerRight", &pad, "Arrow Right", {{100, 0}, {160, 160}, kCentre});

  // Each stock button: caption (child 0), the picture lit while usable (child 1), its gauge and
  // its stock label.
  auto stockButton = [&](const char* name, const char* caption, const char* operation, const char* picture,
                         const char* gauge, const char* stock, engine::Vec2 at) {
    // The button's own text is empty because the visible caption is a separate label on the
    // canvas, 100 pixels higher. The empty text still takes index 0 among the button's children,
    // so the lit picture has to be the next child created.
    engine::Button& button =
        uiButton(world, name, &canvas, "", &game, operation, {}, {at, {150, 150}, kBottomRight});
    uiText(world, std::string(name) + "Caption", &canvas, caption,
           {at + engine::Vec2{0, 100}, {150, 40}, kBottomRight}, 26);
    uiImage(world, std::string(name) + " Lit", &button.gameObject(), picture, {{0, 0}, {120, 120}, kCentre});
    engine::Image& fill =
        uiImage(world, gauge, &button.gameObject(), "Cool Down Ring", {{0, 0}, {150, 150}, kCentre});
    // At 0 nothing of the ring shows until a larger amount is set through the returned pointer.
    fill.type = engine::ImageType::Filled;
    fill.setFillAmount(0);
    engine::Text& label = uiText(world, stock, &button.gameObject(), "0", {{60, -60}, {80, 50}, kCentre}, 28);
    // The order button, gauge, label must match the std::tie calls below, which unpack the tuple
    // straight into the HUD fields.
    return std::tuple<engine::Button*, engine::Image*, engine::Text*>{&button, &fill, &label};
  };
  std::tie(hud.NitroObj, hud.NitroSlider, hud.nitroRemaining) =
      stockButton("NitroObj", "Nitro", "Nitro", "Nitro Icon", "NitroSlider", "nitroRemaining", {-200, 160});
  // Stands level with the nitro button and 180 pixels to its left (-380 against -200); at a width
  // of 150 that leaves a gap of 30.
  std::tie(hud.ShieldObj, hud.sliderShield, hud.shieldRemaining) = stockButton(
      "ShieldObj", "Shield", "Shield", "Shield Icon", "sliderShield", "shieldRemaining", {-380, 160});
  uiButton(world, "FireButton", &canvas, "Fire", &game, "Fire", {}, {{-200, 370}, {150, 150}, kBottomRight});
  uiButton(world, "PauseButton", &canvas, "||", &game, "Pause", {}, {{-80, -80}, {100, 100}, kTopRight});
  // Carries no words, since the picture on the button's own Image tells the mode. The HUD keeps
  // the game object, from which that Image can be fetched again.
  engine::Button& mode = uiButton(world, "controlIconChange", &canvas, "", &game, "ControlChange", {},
                                  {{-200, -80}, {100, 100}, kTopRight});
  mode.gameObject().getComponent<engine::Image>()->sprite = engine::Sprite::of({"Touch Icon", 128, 128});
  hud.controlIconChange = &mode.gameObject();
}

// The lap display canvas: lap times, clock, place, speed, lap, counters and health.
void buildLapUi(engine::World& world, RaceHud& hud, engine::GameObject& parent, const RaceLevel& level,
                int laps) {
  hud.lapUI = &uiCanvas(world, "lapUI", &parent, 1);
  engine::GameObject& canvas = hud.lapUI->gameObject();
  // Top left: place, lap and the lap times, each under its caption.
  uiCaption(world, "rankCaption", &canvas, "Place", {{110, -75}, {140, 50}, kTopLeft});
  hud.rankInAllPlayer = &uiText(world, "rankInAllPlayer", &canvas, "", {{270, -75}, {180, 80}, kTopLeft}, 56);
  uiText(world, "lapTimesCaption", &canvas, "Lap times", {{170, -215}, {280, 40}, kTopLeft}, 26);
  for (int i = 0; i < laps; ++i) {
    // One label per lap, with index 0 for the first, 45 pixels apart: a race of three laps gets y
    // = -260, -305 and -350. A count of zero or less makes none. The labels start blank.
    hud.lapTimeLabels.push_back(&uiText(world, "lapTimeLabels" + std::to_string(i), &canvas, "",
                                        {{170, -260.0f - 45.0f * static_cast<float>(i)}, {280, 44}, kTopLeft},
                                        28));
  }
  // Top centre: the race clock (the time left where the race runs against one), the final time
  // under it once the race is over.
  const bool timeLimit = hover_race::RaceManager1::isTimeLimitScene(level.scene);
  // The caption is fixed when the HUD is built, from the scene alone. Both kinds of race use the
  // same clock label below it.
  uiText(world, "timerCaption", &canvas, timeLimit ? "Time left" : "Race time", {{0, -30}, {360, 40}, kTop},
         26);
  hud.timer = &uiText(world, "timer", &canvas, "", {{0, -85}, {360, 70}, kTop}, 48);
  hud.finalTimeLabel = &uiText(world, "finalTimeLabel", &canvas, "", {{0, -160}, {360, 60}, kTop}, 32);
  // The ship's own labels sit together, so that races which hide them hide just these.
  hud.shipUI = &uiNode(world, "shipUI", &canvas, {{0, 0}, {1920, 1080}, kCentre});
  // Its parent is shipUI, so that field must be set first. The reference is kept because the
  // knock-out case below switches the caption off.
  engine::Text& lapCaption =
      uiCaption(world, "currentLapCaption", hud.shipUI, "Lap", {{110, -150}, {140, 50}, kTopLeft});
  hud.currentLapText =
      &uiText(world, "currentLapText", hud.shipUI, "", {{270, -150}, {180, 50}, kTopLeft}, 36);
  engine::Text& speedCaption =
      uiCaption(world, "currentSpeedCaption", hud.shipUI, "Speed", {{110, 330}, {140, 50}, kBottomLeft});
  hud.currentSpeedText =
      &uiText(world, "currentSpeedText", hud.shipUI, "0", {{270, 330}, {180, 70}, kBottomLeft}, 56);
  // The knock-out races show neither speed nor lap, so their captions go with them.
  if (hover_race::FinishLine::isEliminationScene(level.scene)) {
    // Only the captions are switched off. The lap and speed labels themselves are still built, so
    // their HUD fields are set in every race.
    lapCaption.gameObject().setActive(false);
    speedCaption.gameObject().setActive(false);
  }
  // Top right under the pause and control buttons: what the race has collected.
  uiCaption(world, "crystalCaption", &canvas, "Crystals", {{-330, -185}, {200, 50}, kTopRight});
  // The counters start at 0, while the place, lap and clock labels stay blank until something is
  // written to them.
  hud.crystalText = &uiText(world, "crystalText", &canvas, "0", {{-130, -185}, {180, 50}, kTopRight}, 32);
  uiCaption(world, "DiamondCaption", &canvas, "Diamonds", {{-330, -235}, {200, 50}, kTopRight});
  hud.DiamondText = &uiText(world, "DiamondText", &canvas, "0", {{-130, -235}, {180, 50}, kTopRight}, 32);
  uiCaption(world, "healthCaption", &canvas, "Health", {{-390, 60}, {160, 40}, {0.5f, 0}});
  // Bottom centre has no named anchor, so it is written out. The horizontal fill makes the visible
  // width follow the fill amount, which is not set here, unlike that of the stock gauges.
  hud.healthImage = &uiImage(world, "healthImage", &canvas, "Health Bar", {{0, 60}, {600, 30}, {0.5f, 0}});
  hud.healthImage->type = engine::ImageType::Filled;
  hud.healthImage->fillMethod = engine::FillMethod::Horizontal;
}

// Pause menu: resume (1), home (0), leave the race (2).
void buildPauseAlert(engine::World& world, RaceHud& hud, engine::GameObject& overlay,
                     hover_race::GameManager& game) {
  // The pause menu covers the screen: nothing under it takes the pointer while the race waits.
  engine::GameObject& panel = uiNode(world, "pauseAlert", &overlay, {{0, 0}, {1920, 1080}, kCentre}, false);
  // An image with a colour and no picture: black at alpha 0.45 leaves 55 percent of the brightness
  // behind it, so the race stays visible but dimmed.
  engine::Image& dim = panel.addComponent<engine::Image>();
  dim.color = engine::Color{0, 0, 0, 0.45f};
  uiBackdrop(world, "PauseBackdrop", &panel, {800, 640});
  hud.pauseAlert = &panel;
  uiText(world, "PauseTitle", &panel, "Paused", {{0, 200}, {600, 100}, kCentre}, 64);
  // The number passed to PauseAlertButton selects the action, and the panels share one set of
  // numbers: 1, 0 and 2 here, 3 on the scoreboard, 0 and 4 on the crash panel. A new action needs
  // a number not yet in use.
  uiButton(world, "ResumeButton", &panel, "Resume", &game, "PauseAlertButton", 1,
           {{0, 60}, {400, 100}, kCentre});
  uiButton(world, "HomeButton", &panel, "Home", &game, "PauseAlertButton", 0,
           {{0, -70}, {400, 100}, kCentre});
  uiButton(world, "LeaveButton", &panel, "Leave Race", &game, "PauseAlertButton", 2,
           {{0, -200}, {400, 100}, kCentre});
}

// Result banner: title (child 0), final time (child 1), place (child 2).
void buildGameOverUi(engine::World& world, RaceHud& hud, engine::GameObject& overlay) {
  // The HUD points only at the banner, not at its labels, so the time and place are found by child
  // index and the creation order below has to stay.
  engine::GameObject& banner = uiNode(world, "gameOverUI", &overlay, {{0, 200}, {1000, 300}, kCentre}, false);
  hud.gameOverUI = &banner;
  uiText(world, "BannerTitle", &banner, "Finish!", {{0, 90}, {800, 100}, kCentre}, 72);
  uiText(world, "BannerTime", &banner, "", {{0, -10}, {600, 80}, kCentre}, 48);
  uiText(world, "BannerPlace", &banner, "", {{0, -100}, {600, 80}, kCentre}, 48);
}

// Scoreboard: the five rows (child 0) and the collect button (child 1, revealed after the banner).
void buildScoreBoard(engine::World& world, RaceHud& hud, engine::GameObject& overlay,
                     hover_race::GameManager& game) {
  // The rows and the button sit in two separate groups so that the standings can show while the
  // button is still hidden.
  engine::GameObject& board = uiNode(world, "scoreBoard", &overlay, {{0, -60}, {1200, 800}, kCentre}, false);
  hud.scoreBoard = &board;
  engine::GameObject& rows = uiNode(world, "Standings", &board, {{0, 80}, {1200, 640}, kCentre});
  uiBackdrop(world, "StandingsBackdrop", &rows, {1200, 640});
  // Column headers over the rows, at the rows' columns.
  struct Column {
    const char* header;
    float x;
    float width;
  };
  // These x values are repeated in the row labels below. They line up because every row is centred
  // in Standings, so 250 means the same spot for the header and for the time under it. Move both
  // together.
  for (const Column& c : {Column{"Place", -480, 120}, Column{"Pilot", -150, 520}, Column{"Time", 250, 260},
                          Column{"Diamonds", 470, 160}})
    uiText(world, std::string("Header") + c.header, &rows, c.header, {{c.x, 280}, {c.width, 50}, kCentre},
           30);
  for (int i = 0; i < 5; ++i) {
    // The rows step down by 110 pixels, 10 more than their height: y is 200, 90, -20, -130 and
    // -240 for i = 0 to 4.
    const float y = 200.0f - 110.0f * static_cast<float>(i);
    const std::string n = std::to_string(i);
    engine::GameObject& row = uiNode(world, "Row" + n, &rows, {{0, y}, {1100, 100}, kCentre});
    uiText(world, "Place" + n, &row, std::to_string(i + 1), {{-480, 0}, {100, 90}, kCentre}, 44);
    // The three lists grow in step, so index i means the same row in textRanks, time and rewards.
    // Name and time start as kRowRunning, the reward as an empty text.
    hud.textRanks.push_back(
        &uiText(world, "textRanks" + n, &row, kRowRunning, {{-150, 0}, {520, 90}, kCentre}, 40));
    hud.time.push_back(&uiText(world, "time" + n, &row, kRowRunning, {{250, 0}, {260, 90}, kCentre}, 40));
    hud.rewards.push_back(&uiText(world, "rewards" + n, &row, "", {{470, 0}, {140, 90}, kCentre}, 40));
  }
  engine::GameObject& buttons = uiNode(world, "ScoreBoardButtons", &board, {{0, -330}, {1200, 120}, kCentre});
  uiButton(world, "CollectButton", &buttons, "Collect", &game, "PauseAlertButton", 3,
           {{0, 0}, {420, 110}, kCentre});
}

// Crash / out-of-time panel, its children in the order of hover_race::crash_panel: backdrop,
// title, message, the out-of-time buttons (shown unless the ship crashed) and the crash buttons.
void buildCrashPanel(engine::World& world, RaceHud& hud, engine::GameObject& overlay,
                     hover_race::GameManager& game) {
  engine::GameObject& panel = uiNode(world, "CrashPanel", &overlay, {{0, 0}, {1000, 700}, kCentre}, false);
  // The backdrop is decoration only and must not catch the pointer.
  uiImage(world, "CrashBackdrop", &panel, "Panel", {{0, 0}, {1000, 700}, kCentre}).raycastTarget = false;
  hud.crash_out_title =
      &uiRawImage(world, "crash_out_title", &panel, "Crash Title", {{0, 220}, {800, 160}, kCentre});
  engine::Text& message =
      uiText(world, "CrashMessage", &panel, "Race over", {{0, 60}, {800, 100}, kCentre}, 48);
  // Ties the message to the title picture: each entry pairs a title name with the words for it.
  // Another title picture needs an entry of its own here.
  auto& caption = panel.addComponent<PictureCaption>();
  caption.rawImage = engine::Ref(hud.crash_out_title);
  caption.text = engine::Ref(&message);
  caption.titles = {{std::string(kCrashTitle), "Your ship crashed"},
                    {std::string(kOutOfRankTitle), "Out of the race"},
                    {std::string(kOutOfTimeTitle), "Time up"}};
  engine::GameObject& timeOut = uiNode(world, "TimeOutButtons", &panel, {{0, -180}, {800, 140}, kCentre});
  uiButton(world, "TimeOutHomeButton", &timeOut, "Home", &game, "PauseAlertButton", 0,
           {{0, 0}, {400, 110}, kCentre});
  // Both button groups occupy the same spot, so only one may be active at a time. The out-of-time
  // group starts active and this one inactive; a crash needs the two swapped.
  engine::GameObject& crashed =
      uiNode(world, "CrashButtons", &panel, {{0, -180}, {800, 140}, kCentre}, false);
  uiButton(world, "CrashHomeButton", &crashed, "Back to Hangar", &game, "PauseAlertButton", 4,
           {{0, 0}, {400, 110}, kCentre});
  namespace roles = hover_race::crash_panel;
  // The indexes come from creation order alone: backdrop 0, title 1, message 2, then the two
  // button groups at 3 and 4. A child inserted among them shifts the later ones, and the race
  // components would then switch the wrong object. Checking here reveals that as soon as the HUD
  // is built.
  TRIDRIVE_ASSERT(panel.transform().child(roles::kTitle) == &hud.crash_out_title->transform() &&
                      panel.transform().child(roles::kTimeOutButtons) == &timeOut.transform() &&
                      panel.transform().child(roles::kCrashButtons) == &crashed.transform(),
                  "the crash panel's children stand in the order the race components read them");
}

}  // namespace

// The struct is returned by value, but what it points at was created in the world, so its pointers
// stay usable after the local references here are gone.
RaceHud buildHud(engine::World& world, hover_race::GameManager& game, const RaceLevel& level, int laps) {
  RaceHud hud;
  engine::GameObject& root = world.createObject("RaceUI");
  root.setLayer(5);
  engine::GameObject& hudCanvas = uiCanvas(world, "HUD", &root, 0).gameObject();
  engine::GameObject& minimap = uiNode(world, "minimap", &hudCanvas, {{-200, -460}, {320, 320}, kTopRight});
  // The picture name is a fixed word followed by the scene's name, so each race scene asks for its
  // own map; the intro picture below is named the same way.
  uiRawImage(world, "MinimapTrack", &minimap, "Minimap " + level.scene, {{0, 0}, {320, 320}, kCentre});
  hud.minimap = &minimap;
  engine::GameObject& wrong = uiNode(world, "wrongSide", &hudCanvas, {{0, -405}, {600, 100}, kCentre}, false);
  uiText(world, "WrongWayText", &wrong, "Wrong Way!", {{0, 0}, {600, 100}, kCentre}, 64);
  hud.wrongSide = &wrong;
  // The countdown in the middle, on a canvas of its own over the others: the pre-race panel's
  // information leaves as it begins (the intro's timeline), the panel itself after the start.
  engine::GameObject& countdown = uiCanvas(world, "Countdown", &root, 4).gameObject();
  hud.timerText = &uiText(world, "timerText", &countdown, "", {{0, 120}, {600, 240}, kCentre}, 160);

  buildLapUi(world, hud, root, level, laps);
  buildRaceControls(world, hud, root, game);

  engine::GameObject& overlay = uiCanvas(world, "Panels", &root, 3).gameObject();
  engine::GameObject& intro = uiNode(world, "IntroOverlay", &overlay, {{0, 0}, {1920, 1080}, kCentre});
  hud.textureChange =
      &uiRawImage(world, "textureChange", &intro, "Intro " + level.scene, {{0, 0}, {1920, 1080}, kCentre});
  // The picture spans the full 1920 x 1080 area, the Skip button's place included, so it must let
  // the pointer through.
  hud.textureChange->raycastTarget = false;
  // Each helper adds its panel to the same overlay, so the order of these calls is also the order
  // of the children after the intro: pre-race panel, pause menu, banner, scoreboard, crash panel.
  buildBeforeGameStart(world, hud, overlay, game, level, laps);
  buildPauseAlert(world, hud, overlay, game);
  buildGameOverUi(world, hud, overlay);
  buildScoreBoard(world, hud, overlay, game);
  buildCrashPanel(world, hud, overlay, game);
  return hud;
}

}  // namespace scenes::space
