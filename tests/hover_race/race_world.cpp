/*
 * Builds a complete race scene in code and gives tests handles into it. The RaceWorld constructor
 * stores the options as preferences, registers buildScene as the scene's builder, loads that
 * scene, and only then looks up the controller, the race order and the ships. Inside buildScene,
 * objects are made in dependency order: the sound hub and labels first, then ships that point at
 * them, then the controller and race order that point at the ships and panels. The countdown text
 * is the shared start signal, held by the ships, the AI pilots and the sound companion. Tests
 * drive the result with go, startRace and runGameSeconds, or hand made-up contacts straight to the
 * ship's hooks.
 */
#include "tests/hover_race/race_world.hpp"

#include <cassert>

#include "core/layers.hpp"
#include "engine/animation/animation.hpp"
#include "engine/animation/timeline.hpp"
#include "engine/math.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "hover_race/ai/ai_controller.hpp"
#include "hover_race/ai/enemy_sensor.hpp"
#include "hover_race/combat/ai_manager.hpp"
#include "hover_race/combat/shield_rotate.hpp"
#include "hover_race/effects/ship_ui.hpp"
#include "hover_race/effects/vehicle_avfx.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_order/finish_line.hpp"
#include "hover_race/race_order/lap_checker.hpp"
#include "hover_race/race_order/lap_time_ui.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/race_order/ship.hpp"
#include "hover_race/race_order/way_point_value.hpp"
#include "hover_race/ship/player_input.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "hover_race/sound/play_area_sound_manager.hpp"
#include "hover_race/sound/sound_ids.hpp"
#include "hover_race/sound/sound_manager.hpp"

namespace hover_race::testing {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::World;

// A null parent puts the object at the top level. With active set to false the object is switched
// off right after creation, so whatever callers add later goes onto an object that is already
// inactive.
GameObject& make(World& w, std::string name, GameObject* parent = nullptr, bool active = true) {
  GameObject& o = w.createObject(std::move(name), parent);
  if (!active) o.setActive(false);
  return o;
}

// Returns the Text component and not its object, so the result can be assigned straight to the
// reference fields of the UI components.
Ref<engine::Text> label(World& w, std::string name, GameObject* parent = nullptr) {
  GameObject& o = make(w, std::move(name), parent);
  return Ref<engine::Text>(o.addComponent<engine::Text>());
}

// The number in each clip name is its index in the list, so clips("race", 3) gives race0, race1
// and race2. Tests depend on this to turn a sound id into the clip name they expect to have
// played.
std::vector<engine::AudioClip> clips(const std::string& prefix, int count) {
  std::vector<engine::AudioClip> out;
  for (int i = 0; i < count; ++i) out.push_back({prefix + std::to_string(i), 1.0f});
  return out;
}

engine::Sprite sprite(const char* name) {
  engine::Sprite s;
  s.name = name;
  return s;
}

// A stock button whose child 1 is its lit picture.
Ref<engine::Button> stockButton(World& w, std::string name, GameObject* parent) {
  // The name is passed as a copy because the two child names below are still built from it.
  GameObject& button = make(w, name, parent);
  // The frame has to be made before the picture: it takes child index 0 and leaves index 1 for the
  // picture.
  make(w, name + "Frame", &button).addComponent<engine::Image>();
  make(w, name + "Picture", &button).addComponent<engine::Image>();
  return Ref<engine::Button>(button.addComponent<engine::Button>());
}

// Assembles one player model with its physics, movement, input, lap tracking and effects, and
// returns it switched off. Both models get children with the same names, so tests reach a part by
// its full path, such as "Ship-1/Body".
GameObject& buildShip(World& w, const RaceOptions& o, const std::string& name, Ref<engine::Text> countdown,
                      Ref<ShipUI> shipUI) {
  GameObject& ship = make(w, name);
  ship.setTag("Player");
  ship.transform().setPosition({0, 1.5f, 0});
  // World gravity is off because the movement component pulls the ship down itself. With both
  // acting, the hover would settle against the wrong load.
  ship.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 2, .useGravity = false});
  ship.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1, 0.4f, 2}});
  ship.addComponent<engine::AudioSource>().clip = {"engine", 2.0f};

  GameObject& sensor = make(w, "PlayerSensor", &ship);
  sensor.setTag("PlayerSensor");
  sensor.addComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.3f, .isTrigger = true});

  GameObject& bubble = make(w, "Shield", &ship);
  bubble.addComponent<engine::MeshRenderer>();
  bubble.addComponent<ShieldRotate>();

  GameObject& hull = make(w, "Body", &ship);
  // The mesh has the same size as the ship's box collider, so its ends lie at z = -1 and z = 1.
  // The dent tests use those positions to tell nose vertices from tail vertices.
  hull.addComponent<engine::MeshFilter>().sharedMesh = engine::Mesh::box({1, 0.4f, 2});
  hull.addComponent<engine::MeshRenderer>();

  GameObject& fire = make(w, "FirePoint", &ship);
  // The two launch points sit level with the front face of the hull (z = 1), half a unit to either
  // side of the centre line. A launch makes a pair of missiles, which the tests count.
  fire.transform().setLocalPosition({-0.5f, 0, 1});
  GameObject& fire1 = make(w, "FirePoint1", &ship);
  fire1.transform().setLocalPosition({0.5f, 0, 1});

  auto& vm = ship.addComponent<VehicleMovement>();
  vm.whatIsGround = core::layers::groundMask();
  vm.CommonSpeed = o.commonSpeed;
  // Upgrade levels 1 to 3 add these to CommonSpeed. With the default 40, the pushes expected by
  // the tests are 45, 50 and 55.
  vm.UpgradeSpeedValues = {5, 10, 15};
  vm.health = o.health;
  vm.sqrDemRange = 4;
  vm.impactDirManipulator = 0.5f;
  // Seconds between launches on a ship without upgrades. The fire-rate test expects this 2 to
  // shrink to 1.7, 1.4 and 1.1 at levels 1 to 3.
  vm.timeDelayForShoot = 2;
  // The effect and missile names given to this component must match the templates registered at
  // the end of buildScene. Tests also count the spawned objects by these names.
  vm.missile = {"Missile"};
  vm.firePoint = Ref<GameObject>(fire);
  vm.firePoint1 = Ref<GameObject>(fire1);
  vm.shield = Ref<GameObject>(bubble);
  vm.shipBody = Ref<GameObject>(hull);
  vm.timerText = countdown;
  vm.endGameParticle = {"Explosion"};
  vm.lowHealthParticle = {"Smoke"};

  auto& input = ship.addComponent<PlayerInput>();
  input.shipUI = shipUI;
  ship.addComponent<Ship>();

  auto& fx = ship.addComponent<VehicleAVFX>();
  // The chained conditional yields the field itself and not a copy, so the assignment after it
  // lands in the field chosen by the index. The lamps in the next loop are handed out the same
  // way.
  for (int i = 0; i < 3; ++i) {
    GameObject& flame = make(w, "Thruster" + std::to_string(i), &ship);
    auto& ps = flame.addComponent<engine::ParticleSystem>();
    (i == 0   ? fx.engineThruster
     : i == 1 ? fx.engineThruster1
              : fx.middleThruster2) = Ref<engine::ParticleSystem>(ps);
  }
  for (int i = 0; i < 3; ++i) {
    GameObject& lamp = make(w, "ExhaustLight" + std::to_string(i), &ship);
    auto& light = lamp.addComponent<engine::Light>();
    // The resting brightness. The boost pad test expects 4 on the first lamp, so this start value
    // must differ from it for the check to mean anything.
    light.intensity = 2.5f;
    (i == 0 ? fx.exhaustLight : i == 1 ? fx.exhaustLight1 : fx.exhaustLight2) = Ref<engine::Light>(light);
  }
  fx.wallGrind =
      Ref<engine::ParticleSystem>(make(w, "WallGrind", &ship).addComponent<engine::ParticleSystem>());
  fx.lightTrails = Ref<GameObject>(make(w, "LightTrails", &ship));
  fx.gem = Ref<GameObject>(make(w, "Gem", &ship, false));
  fx.lightening = Ref<GameObject>(make(w, "Lightening", &ship, false));
  ship.setActive(false);
  return ship;
}

// Runs as the registered scene builder, so it gets its world from the loader and its settings from
// the constructor's copy. Several later steps fetch children by index, which makes the creation
// order of siblings part of the contract.
void buildScene(World& w, const RaceOptions& o) {
  core::layers::applyCollisionMatrix(w);
  // The hub outlives scene loads, so one is built only when the world has none. A second load of
  // this scene then keeps the hub already there.
  if (!w.instance<SoundManager>()) buildSoundHub(w);

  GameObject& track = make(w, "Track");
  track.setLayer(core::layers::Ground);
  // The slab is 1 unit thick and centred at y = -0.5, which puts its flat top at y = 0. On a level
  // track a ship's y position therefore equals its height above the ground, and the trigger volume
  // test compares the two.
  track.transform().setPosition({0, -0.5f, 0});
  track.transform().setRotation(engine::angleAxis(o.slopeDegrees, engine::kRight));
  track.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {2000, 1, 2000}});

  // Made at the top level and not under "UI", because the constructor finds it by the plain name
  // "Countdown".
  auto countdown = label(w, "Countdown");
  GameObject& ui = make(w, "UI");
  GameObject& raceControls = make(w, "raceControls", &ui);
  raceControls.addComponent<engine::Canvas>();
  GameObject& lapUI = make(w, "lapUI", &ui);
  lapUI.addComponent<engine::Canvas>();

  GameObject& shipUIObject = make(w, "ShipUI", &ui);
  auto& shipUI = shipUIObject.addComponent<ShipUI>();
  shipUI.currentSpeedText = label(w, "currentSpeedText", &shipUIObject);
  shipUI.currentLapText = label(w, "currentLapText", &shipUIObject);

  GameObject& lapTimeObject = make(w, "LapTimeUI", &ui);
  auto& lapTimeUI = lapTimeObject.addComponent<LapTimeUI>();
  // One label for each lap, so the list length follows the laps option that the controller
  // receives as numberOfLaps.
  for (int i = 0; i < o.laps; ++i)
    lapTimeUI.lapTimeLabels.push_back(label(w, "lapTime" + std::to_string(i), &lapTimeObject));
  lapTimeUI.finalTimeLabel = label(w, "finalTimeLabel", &lapTimeObject);
  lapTimeUI.timer = label(w, "timer", &lapTimeObject);

  GameObject& sounds = make(w, "PlayAreaSoundManager");
  auto& companion = sounds.addComponent<PlayAreaSoundManager>();
  companion.healthImage = Ref<engine::Image>(make(w, "healthImage", &ui).addComponent<engine::Image>());
  companion.go = countdown;

  GameObject& counters = make(w, "AiManager", &ui);
  auto& aiManager = counters.addComponent<AiManager>();
  aiManager.crystalText = label(w, "crystalText", &counters);
  aiManager.DiamondText = label(w, "DiamondText", &counters);

  // Ships: the player's models first (inactive until chosen), then the AI racers.
  std::vector<Ref<GameObject>> models;
  for (const char* name : {"Ship-1", "Ship-4"})
    models.emplace_back(buildShip(w, o, name, countdown, Ref<ShipUI>(shipUI)));

  std::vector<Ref<Ship>> racers;
  for (int i = 0; i < o.aiShips; ++i) {
    // Names count from 1 while the loop counts from 0. The constructor rebuilds the same names to
    // fill aiShips, so aiShips[0] is "Enemy1".
    GameObject& ai = make(w, "Enemy" + std::to_string(i + 1));
    ai.setTag("Enemy");
    // Racers start side by side at x = 10, 15, 20 and 25, clear of the player's ship at x = 0.
    ai.transform().setPosition({10.0f + 5.0f * static_cast<float>(i), 1.5f, 0});
    ai.addComponent<engine::Rigidbody>(
        engine::RigidbodyDef{.useGravity = false, .isKinematic = !o.dynamicAi});
    racers.emplace_back(ai.addComponent<Ship>());
    auto& pilot = ai.addComponent<AiController>();
    pilot.whatIsGround = core::layers::groundMask();
    pilot.timerText = countdown;
    GameObject& sensor = make(w, "EnemySensor", &ai);
    sensor.addComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.3f, .isTrigger = true});
    // The sensor sits on a child object, so it needs this link to know which racer it belongs to.
    sensor.addComponent<EnemySensor>().rootObj = Ref<GameObject>(ai);
  }

  // Panels.
  auto panel = [&](const char* name, bool active) -> GameObject& { return make(w, name, &ui, active); };
  GameObject& scoreBoard = panel("scoreBoard", false);
  // Must stay the first child of the score board: the race order setup below fetches it as child 0
  // and fills it with the rank, time and reward labels.
  make(w, "rows", &scoreBoard);
  make(w, "buttons", &scoreBoard);
  GameObject& gameOverUI = panel("gameOverUI", false);
  make(w, "title", &gameOverUI);
  label(w, "bannerTime", &gameOverUI);
  label(w, "bannerPlace", &gameOverUI);
  GameObject& crashPanel = panel("crashPanel", false);
  // The title takes child index 0, so crashChild1 to crashChild4 have indexes equal to their
  // numbers. The crash test expects number 4 to show and number 3 to stay hidden.
  auto& title = make(w, "crash_out_title", &crashPanel).addComponent<engine::RawImage>();
  for (int i = 1; i <= 4; ++i) make(w, "crashChild" + std::to_string(i), &crashPanel);
  GameObject& beforeGameStart = panel("beforeGameStart", true);
  make(w, "intro", &beforeGameStart);
  make(w, "hint", &beforeGameStart);
  GameObject& overlay = panel("overlay", true);
  auto& textureChange = make(w, "textureChange", &overlay).addComponent<engine::RawImage>();

  GameObject& cutScene = make(w, "cutSceneManager");
  auto& pd = cutScene.addComponent<engine::Timeline>();
  // The intro does not start with the scene by itself, so loading alone never writes the start
  // text. Tests write it through go() without waiting for the key at 11 seconds.
  pd.playOnAwake = false;
  // The key's callback captures this plain pointer, so the countdown object has to live as long as
  // the timeline can fire.
  engine::Text* countdownText = countdown.get();
  pd.addKey(
      11.0, [countdownText] { countdownText->text = "Go!"; }, "Go!");

  GameObject& manager = make(w, "RaceManager");
  auto& gm = manager.addComponent<GameManager>();
  gm.numberOfLaps = o.laps;
  gm.CurrentLevel = o.level;
  gm.allShips = models;
  gm.lapTimeUI = Ref<LapTimeUI>(lapTimeUI);
  gm.gameOverUI = Ref<GameObject>(gameOverUI);
  gm.scoreBoard = Ref<GameObject>(scoreBoard);
  gm.crash_out_title = Ref<engine::RawImage>(title);
  // The list is read by index, with the crash picture at 0 and the time-out picture at 2. The
  // middle entry holds the third one in its place.
  gm.OutOfRank_Crash = {engine::Texture{"crashed", 0, 0}, engine::Texture{"unused", 0, 0},
                        engine::Texture{"outOfTime", 0, 0}};
  gm.touchControl = Ref<GameObject>(panel("touchControl", true));
  gm.raceControls = Ref<engine::Canvas>(raceControls.getComponent<engine::Canvas>());
  gm.lapUI = Ref<engine::Canvas>(lapUI.getComponent<engine::Canvas>());
  gm.minimap = Ref<GameObject>(panel("minimap", true));
  gm.pauseAlert = Ref<GameObject>(panel("pauseAlert", false));
  gm.beforeGameStart = Ref<GameObject>(beforeGameStart);
  gm.warpSystem = Ref<GameObject>(panel("warpSystem", true));
  gm.wrongSide = Ref<GameObject>(panel("wrongSide", false));
  gm.controlIcon = {sprite("tiltIcon"), sprite("touchIcon")};
  GameObject& iconButton = panel("controlIconChange", true);
  iconButton.addComponent<engine::Image>();
  gm.controlIconChange = Ref<GameObject>(iconButton);
  gm.ShieldObj = stockButton(w, "ShieldObj", &raceControls);
  gm.NitroObj = stockButton(w, "NitroObj", &raceControls);
  gm.sliderShield = Ref<engine::Image>(make(w, "sliderShield", &raceControls).addComponent<engine::Image>());
  gm.NitroSlider = Ref<engine::Image>(make(w, "NitroSlider", &raceControls).addComponent<engine::Image>());
  gm.shieldRemaining = label(w, "shieldRemaining", &raceControls);
  gm.nitroRemaining = label(w, "nitroRemaining", &raceControls);
  for (int i = 0; i < 3; ++i)
    gm.allRewardValues.push_back(label(w, "reward" + std::to_string(i), &beforeGameStart));
  gm.levelNo = label(w, "levelNo", &beforeGameStart);
  gm.Totallaps = label(w, "Totallaps", &beforeGameStart);
  gm.planetName = Ref<engine::Image>(make(w, "planetName", &beforeGameStart).addComponent<engine::Image>());
  gm.allPlanet = {sprite("Marcury"), sprite("Venus"), sprite("Earth"), sprite("Mars"), sprite("Jupiter")};
  gm.cutSceneManager = Ref<GameObject>(cutScene);
  gm.textureChange = Ref<engine::RawImage>(textureChange);

  auto& rm = manager.addComponent<RaceManager1>();
  // The first model's tracker goes in ahead of the AI racers. With the default four racers the
  // list has five entries, matching the five score rows made below.
  rm.allShips.emplace_back(models[0]->getComponent<Ship>());
  for (auto& racer : racers) rm.allShips.push_back(racer);
  GameObject& rows = scoreBoard.transform().child(0)->gameObject();
  for (int i = 0; i < 5; ++i) {
    rm.textRanks.push_back(label(w, "rank" + std::to_string(i), &rows));
    rm.time.push_back(label(w, "time" + std::to_string(i), &rows));
    rm.rewards.push_back(label(w, "rowReward" + std::to_string(i), &rows));
  }
  rm.rankInAllPlayer = label(w, "rankInAllPlayer", &ui);
  rm.timeLeft = 100;

  // The lap course: waypoints 0..3, the lap point, the lap checker and the finish.
  GameObject& course = make(w, "Course");
  // The waypoints are the first children of the course, so child index, name and myOwnValue agree.
  // The lookups of child 3 and child 2 below need this; creating the finish line earlier would
  // shift them.
  for (int i = 0; i < 4; ++i) {
    GameObject& point = make(w, "Waypoint " + std::to_string(i), &course);
    point.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1, 1, 1}, .isTrigger = true});
    point.addComponent<WayPointValue>().myOwnValue = i;
    // Heights of 50, 60, 70 and 80 keep the waypoints far above a hovering ship. Tests pass their
    // colliders to the ship by hand, and no accidental contact can add to the lap state.
    point.transform().setPosition({0, 50.0f + 10.0f * static_cast<float>(i), 0});
  }
  rm.lastIndex = Ref<GameObject>(course.transform().child(3)->gameObject());
  // Both models are set up, so whichever ship the options select has its point before the finish.
  for (auto& model : models)
    model->getComponent<Ship>()->nearPointBeforeFinish =
        Ref<GameObject>(course.transform().child(2)->gameObject());

  GameObject& finishObject = make(w, "FinishLine", &course);
  finishObject.setTag("FinishLiNE");
  finishObject.transform().setPosition({0, 200, 0});
  finishObject.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.size = {1, 1, 1}, .isTrigger = true});
  auto& finishLine = finishObject.addComponent<FinishLine>();
  GameObject& checker = make(w, "LapChecker", &course);
  checker.transform().setPosition({0, 210, 0});
  checker.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1, 1, 1}, .isTrigger = true});
  checker.addComponent<LapChecker>().finishLine = Ref<FinishLine>(finishLine);

  // This plain missile has neither a body nor a collider, so it can be counted but never flies or
  // hits anything. The launch speed test registers its own version with a body under the same
  // name.
  w.addTemplate("Missile", [](World& world) -> GameObject& {
    GameObject& m = world.createObject("Missile");
    m.setTag("PlayerMissile");
    return m;
  });
  // The lambda copies only the pointer. That is enough because it points to a string literal,
  // which outlives both the loop and the scene.
  for (const char* name : {"Smoke", "Explosion", "DeadParticle"})
    w.addTemplate(name, [name](World& world) -> GameObject& { return world.createObject(name); });
}

}  // namespace

// Each channel is a child object of the hub, so a channel's audio path reads
// "SoundManager/ShipChannel" and so on. The play counters look sounds up by those paths, so
// renaming a channel here makes them count nothing.
void buildSoundHub(World& w) {
  GameObject& root = make(w, "SoundManager");
  auto& hub = root.addComponent<SoundManager>();
  auto channel = [&](const char* name) {
    return Ref<engine::AudioSource>(make(w, name, &root).addComponent<engine::AudioSource>());
  };
  hub.backGroundSound = channel("BackGround");
  hub.buttonClick = channel("Button");
  hub.shipSound = channel("ShipChannel");
  hub.PlayAreaBack = channel("PlayArea");
  hub.backgroundSounds = clips("menu", static_cast<int>(kMenuTrackCount));
  hub.buttonSounds = clips("button", 9);  // the hangar's buttons may pass ids past the table's
  hub.shipSounds = clips("ship", static_cast<int>(kShipSoundCount));
  hub.PlayBack = clips("race", 3);
}

RaceWorld::RaceWorld(RaceOptions o) : options(std::move(o)) {
  engine::PrefStore& prefs = world.prefs();
  // The preferences are written before the scene loads, so that components which read them while
  // starting up find this test's ship, name and controls.
  prefs.setString("SelectedShip", options.selectedShip);
  prefs.setString("UserName", options.userName);
  prefs.setInt("Control", options.control);
  for (std::size_t i = 0; i < options.rewards.size(); ++i)
    prefs.setInt("Reward" + std::to_string(i), options.rewards[i]);
  // The builder stays in the registry, so it owns a copy of the options and does not refer back to
  // this object. Changing options after construction has no effect on a later load of the scene.
  const RaceOptions copy = options;
  world.sceneRegistry().add(options.scene, [copy](World& w) { buildScene(w, copy); });
  const bool loaded = world.loadSceneNow(options.scene);
  assert(loaded && "the test race scene builds");
  (void)loaded;

  gm = world.instance<GameManager>();
  order = world.instance<RaceManager1>();
  lapTimes = world.instance<LapTimeUI>();
  finish = world.findObjectOfType<FinishLine>();
  hub = world.instance<SoundManager>();
  // The reward table is filled on request, so it is read here, once the reward keys above exist.
  if (hub) hub->RewardSet();
  playerShip = Ref<GameObject>(world.find(options.selectedShip));
  // Taken from the controller, because it decides which model is the player's. Without a
  // controller the reference stays empty.
  ship = gm ? gm->vehicleMovement : Ref<VehicleMovement>();
  for (int i = 0; i < options.aiShips; ++i) aiShips.push_back(world.find("Enemy" + std::to_string(i + 1)));
  countdown = world.find("Countdown")->getComponent<engine::Text>();
}

// Sets the text directly, so the ships notice it only when later frames run. Nothing has started
// yet when this returns.
void RaceWorld::go() { countdown->text = "Go!"; }

void RaceWorld::startRace() {
  go();
  // The race starts 0.6 s after the signal. The extra 0.1 s lets the signal be noticed and makes
  // sure the delay has run out.
  runGameSeconds(0.7f);
}

// Runs whole frames only, so it can end up to one frame past the requested time. Zero seconds runs
// no frame at all.
void RaceWorld::runGameSeconds(float seconds) {
  const double until = world.time().timePrecise() + seconds;
  // Stops early when the game pauses itself (a crash, a time-out): no game time passes then.
  while (world.time().timePrecise() < until - 1e-6) {
    world.runFrame();
    // With a time scale of 0 the clock stands still and the loop would never end. The check comes
    // after the frame, so a call on a paused world still runs one frame, which tests use to let
    // queued removals happen.
    if (world.time().timeScale() == 0) break;
  }
}

// Also finds inactive objects, which the tests on hidden panels need. A path that matches nothing
// stops at the assert.
GameObject& RaceWorld::object(std::string_view path) const {
  GameObject* o = world.findPath(path);
  assert(o && "test object exists");
  return *o;
}

engine::Text& RaceWorld::text(std::string_view path) const {
  return *object(path).getComponent<engine::Text>();
}

// Takes the parents into account, so a child that is itself switched on still reads false under a
// hidden panel. Use activeSelf on the object when only its own switch matters.
bool RaceWorld::active(std::string_view path) const { return object(path).activeInHierarchy(); }

int RaceWorld::shipSoundPlays(int id) const {
  // The cast is here because the audio system is reached through a non-const world. Only a count
  // is read, and it covers all plays so far, so tests compare totals and not changes.
  return const_cast<World&>(world).audio().countPlays("SoundManager/ShipChannel",
                                                      "ship" + std::to_string(id));
}

int RaceWorld::buttonSoundPlays(int id) const {
  return const_cast<World&>(world).audio().countPlays("SoundManager/Button", "button" + std::to_string(id));
}

engine::Collider& RaceWorld::makeTrigger(std::string name, std::string tag, int layer, GameObject* parent) {
  GameObject& o = world.createObject(std::move(name), parent);
  o.setTag(std::move(tag));
  o.setLayer(layer);
  // Placed 500 units up, out of reach of the ships. The collider is meant to be handed to a
  // contact hook, not met in flight. The position is in world space, so a parent does not move it.
  o.transform().setPosition({0, 500, 0});
  return o.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.isTrigger = true});
}

// Fills in what the ship's hook reads without running physics. The collision only points at the
// other object, which must stay alive while it is in use, and its collider is null when that
// object has none.
engine::Collision RaceWorld::collisionWith(GameObject& other, engine::Vec3 point, engine::Vec3 normal,
                                           engine::Vec3 relativeVelocity) {
  engine::Collision c;
  c.gameObject = &other;
  c.collider = other.getComponent<engine::Collider>();
  c.transform = &other.transform();
  c.contacts.push_back(engine::ContactPoint{point, normal, 0, nullptr, c.collider});
  c.relativeVelocity = relativeVelocity;
  return c;
}

// Valid only while the player's ship exists. After a crash the wreck is removed and playerShip is
// empty.
Ship& RaceWorld::playerTracker() const { return *playerShip->getComponent<Ship>(); }
Ship& RaceWorld::aiTracker(int index) const {
  return *aiShips[static_cast<std::size_t>(index)]->getComponent<Ship>();
}
AiController& RaceWorld::aiPilot(int index) const {
  return *aiShips[static_cast<std::size_t>(index)]->getComponent<AiController>();
}

}  // namespace hover_race::testing
