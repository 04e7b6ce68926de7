#pragma once
// One running app: scenes, objects and components, time, sequences, prefs, files, settings,
// log, per-world globals, and the subsystems (physics, input, audio, ...) that plug into the
// frame loop.
//
// One frame (runFrame), a list of phases, each timed into the world's FrameProfile:
//   1. scene loads: pending loads are applied (old scene's objects destroyed, new scene built);
//   2. physics: fixed steps while the accumulated scaled time holds one (at most
//      kMaxPhysicsStepsPerFrame), each: starts owed, onPhysicsStep of the components, the
//      physics systems' step, then that step's trigger and collision callbacks; none at time
//      scale 0;
//   3. input for the frame is latched;
//   4. onStart for components that have not started, then onFrame;
//   5. sequences waiting for the next frame, for time or for a condition resume; repeating
//      tasks fire;
//   6. onLateFrame;
//   7. end of frame: sequences waiting for the end of the frame resume; deferred destroys run;
//      systems end their frame and PrefStore commits the frame's writes.
// Within a phase, components run in creation order; components created during a phase join
// from the next phase on.
//
// The world is locked from phase 2 to the end of the frame, during every build (scene
// builder, template factory, `build`), and while UI events and operations called by name run:
// nothing that frees what a phase walks, or the object whose code is running, happens then.
// Destroys wait for the end of the frame as always; a loadSceneNow inside the lock is turned
// into a load at the start of the next frame, with a warning.
//
// The parts behind this facade, private to the engine (engine/detail/): ObjectRegistry
// (objects, components, hook lists, finds), Scheduler (sequences and repeating tasks),
// SceneLoader (scenes, loads, templates).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/component.hpp"
#include "engine/files.hpp"
#include "engine/frame_profile.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/settings.hpp"
#include "engine/time.hpp"

namespace engine {

namespace detail {
/// A small number per component class, handed out on first use, that indexes the world's
/// shared-instance slots (the same number in every world).
std::size_t nextInstanceSlot();
template <class T>
std::size_t instanceSlot() {
  static const std::size_t slot = nextInstanceSlot();
  return slot;
}
}  // namespace detail

class ObjectRegistry;
class Scheduler;
class SceneLoader;
enum class FrameHook : std::uint8_t;
class PrefStore;
class PhysicsWorld;
class Input;
class AudioSystem;
class AppServices;
class UiSystem;

/// A part of the engine that takes part in the frame loop. Systems are created on first use
/// (`world.system<T>()`, possibly from inside a hook) and called in creation order.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// Phase 2: one fixed step of `seconds`, after every component's onPhysicsStep.
  virtual void physicsStep(float /*seconds*/) {}
  /// Phase 2: after the step; raises the step's contact callbacks.
  virtual void afterPhysicsStep() {}
  /// Phase 3.
  virtual void latchInput() {}
  /// Phase 7, after deferred destroys.
  virtual void endFrame() {}
  /// The current scene is about to be unloaded.
  virtual void sceneUnloading() {}
};

struct WorldOptions {
  /// Where prefs and files live; empty gives a fresh temporary directory removed with the world.
  std::filesystem::path dataDir;
  /// Headless frame time in real seconds.
  float frameTime = 1.0f / 60.0f;
  std::uint64_t seed = 1;
  /// Mirror log lines to stderr.
  bool logToStderr = false;
};

/// Names an object template; scene fields that hold "a template" hold one of these.
struct Template {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- frame loop -----------------------------------------------------------------------------
  void runFrame();
  void runFrames(int count);
  /// Frames of the fixed frame time until `seconds` of real time have passed.
  void runSeconds(float seconds);
  float frameTime() const { return frameTime_; }
  /// A positive, finite number of real seconds; anything else is refused with a log line.
  void setFrameTime(float seconds);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  /// A frame runs at most this many physics steps; the rest of a longer backlog is dropped, so a
  /// slow frame or a large time scale cannot make the next frame slower still.
  static constexpr int kMaxPhysicsStepsPerFrame = 64;

  /// Wall time per frame phase since the world was made or the profile reset.
  const FrameProfile& profile() const { return profile_; }
  void resetProfile() { profile_.reset(); }
  /// True while a phase of the frame loop or a build runs (see the top of this file).
  bool locked() const { return lockDepth_ > 0; }
  /// Holds the lock for its scope. Code that calls component hooks or operations from outside
  /// the frame loop (UI events, operations called by name) holds it while they run, so that
  /// none of them can free the object whose code is running.
  class Lock {
   public:
    explicit Lock(World& world) : world_(world) { ++world_.lockDepth_; }
    ~Lock() { --world_.lockDepth_; }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    World& world_;
  };

  // --- objects --------------------------------------------------------------------------------
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  void destroy(GameObject& object, float delaySeconds = 0);
  void destroy(Component& component, float delaySeconds = 0);
  /// Moves a root object out of the scene so single-mode loads leave it alone.
  void keepAcrossScenes(GameObject& object);

  /// While a build runs (scene builder, template factory, or an explicit `build`), components
  /// are created and enabled together when the outermost build returns.
  void build(const std::function<void()>& fn);

  // --- find (inactive objects skipped unless asked) ----------------------------------------------
  GameObject* find(std::string_view name, bool includeInactive = false) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  /// "Root/Child/..." among root objects, or "#Name" for the object of that name; inactive
  /// objects included.
  GameObject* findPath(std::string_view path) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects()) {
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects()) {
      if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
      for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
  }
  /// Components whose class name is `typeName`, in creation order.
  std::vector<Component*> findComponentsByTypeName(std::string_view typeName,
                                                   bool includeInactive = false) const;
  /// Every live object, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const;
  std::vector<GameObject*> rootObjects() const;

  // --- templates ------------------------------------------------------------------------------
  void addTemplate(std::string name, TemplateFactory factory);
  bool hasTemplate(std::string_view name) const;
  /// Null (and a log line) for an unknown template.
  GameObject* instantiate(const Template& t, const Vec3& position = {},
                          const Quat& rotation = Quat(1, 0, 0, 0), GameObject* parent = nullptr);
  GameObject* instantiate(std::string_view name, const Vec3& position = {},
                          const Quat& rotation = Quat(1, 0, 0, 0), GameObject* parent = nullptr) {
    return instantiate(Template{std::string(name)}, position, rotation, parent);
  }

  // --- scenes ---------------------------------------------------------------------------------
  SceneRegistry& sceneRegistry();
  const Scene& activeScene() const;
  /// Replaces the current scene at the start of the next frame. Unknown names log an error
  /// and keep the current scene.
  void loadScene(std::string_view name);
  /// Replaces the current scene now (scripts, tests and the app's first scene). Inside the lock
  /// (from a hook, a contact callback or a build) it would free what the running phase walks,
  /// so the load waits for the start of the next frame, with a warning.
  bool loadSceneNow(std::string_view name);
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
  /// Frames an asynchronous load takes to reach 0.9.
  static constexpr int kAsyncLoadFrames = 3;
  /// A repeating task fires at most this many times in one frame to catch up (the rest waits for
  /// the next frames), so a tiny period cannot stall a frame.
  static constexpr int kMaxCatchUpFirings = 64;

  // --- services -------------------------------------------------------------------------------
  PrefStore& prefs() { return *prefs_; }
  Files& files() { return files_; }
  Settings& settings() { return settings_; }
  Log& log() { return log_; }
  std::uint64_t seed() const { return seed_; }
  /// Reseeds the world's random numbers (scripts set it before loading a scene).
  void setSeed(std::uint64_t seed);
  /// The app's random numbers (the engine's `Random.Range`), seeded from the world's seed.
  Random& random() { return random_; }

  /// Per-world state shared by every component of a class ("reset when the app starts").
  template <class T>
  T& global() {
    auto& slot = globals_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<void>(std::make_shared<T>());
    return *static_cast<T*>(slot.get());
  }

  // --- shared instances -----------------------------------------------------------------------
  // One slot per component class for the games' shared instance (their `Instance`): the copy
  // every other component of the world reaches. It belongs to this world only, and reads as
  // empty once its component is destroyed. It changes only from component code, that is inside
  // the lock (hooks, builds, operations called by name).

  /// The world's shared instance of T, or nullptr.
  template <class T>
  T* instance() const {
    const std::size_t slot = detail::instanceSlot<T>();
    if (slot >= instances_.size() || !instances_[slot]) return nullptr;
    Object* target = instances_[slot]->target;
    return target ? static_cast<T*>(target) : nullptr;
  }
  /// Makes `component` the shared instance of T (T may be a base of its class).
  template <class T>
  void setInstance(T& component) {
    setInstanceSlot(detail::instanceSlot<T>(), component);
  }
  /// The games' share-first rule: `component` becomes the shared instance of T unless a live
  /// one exists. True when `component` is it.
  template <class T>
  bool shareFirst(T& component) {
    if (!instance<T>()) setInstance(component);
    return instance<T>() == &component;
  }
  /// Empties T's slot when it holds `component` (a copy leaving before the scene does).
  template <class T>
  void clearInstance(const T& component) {
    if (instance<T>() == &component) instances_[detail::instanceSlot<T>()].reset();
  }

  template <class T>
  T& system() {
    auto& slot = systemIndex_[std::type_index(typeid(T))];
    if (!slot) {
      auto created = std::make_unique<T>(*this);
      slot = created.get();
      systems_.push_back(std::move(created));
    }
    return *static_cast<T*>(slot);
  }
  template <class T>
  T* findSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Subsystem shortcuts; each is defined beside its subsystem and remembers its system, since
  // hot paths (ray casts, audio) ask for them many times a frame.
  PhysicsWorld& physics();
  Input& input();
  AudioSystem& audio();
  AppServices& app();
  UiSystem& ui();

  // --- app events -------------------------------------------------------------------------------
  /// The app goes to the background (true) or returns; prefs are committed on pause.
  void setPaused(bool paused);
  void setFocused(bool focused);
  /// The world stops after the current frame; onAppQuit runs and prefs are committed.
  void quit();
  bool quitRequested() const { return quitRequested_; }
  /// Runs onAppQuit and commits (once); called by quit handling and the destructor.
  void shutdown();

  /// Class name of a component ("GameManager") and its operations, resolved once per class.
  std::string_view typeNameOf(const Component& component);
  const Operations& operationsOf(Component& component);

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;

  struct TypeInfo {
    std::string name;
    std::unique_ptr<Operations> operations;
  };

  // frame phases, in order
  void advanceClocks();
  void applySceneLoads();
  void physicsPhase();
  void latchInputPhase();
  void runPendingStarts();
  void framePhase();
  void sequencePhase();
  void lateFramePhase();
  void endOfFramePhase();
  void runDeferredDestroys();
  void commitPhase();
  /// The hook on every started, active and enabled component whose class overrides it.
  void runHook(FrameHook hook, void (Component::*fn)());

  // lifecycle
  void registerComponent(Component& component);
  void activateTree(GameObject& object);
  void deactivateTree(GameObject& object);
  void activateComponent(Component& component);
  void deactivateComponent(Component& component);
  /// onDisable, if onEnable ran without a matching onDisable.
  void callOnDisable(Component& component);
  void flushBuilds();
  void destroyNow(GameObject& object);
  void destroyComponentNow(Component& component);
  void stopOwned(Component& component);
  void setInstanceSlot(std::size_t slot, Component& component);
  /// True for a registered scene; otherwise logs why the load is refused.
  bool checkSceneRegistered(std::string_view name) const;
  void unloadScene();
  void buildScene(std::string_view name);

  // sequences and repeating tasks (the Scheduler, after the owner is checked)
  void startSequence(Component& owner, std::string name, Sequence sequence);
  void stopSequence(Component& owner, std::string_view name);
  bool isRunningSequence(const Component& owner, std::string_view name) const;
  void addInvoke(Component& owner, std::string name, float delay, float period, std::function<void()> fn);
  void cancelInvoke(Component& owner, std::string_view name);
  bool isInvoking(const Component& owner, std::string_view name) const;

  WorldOptions options_;
  bool ownsDataDir_ = false;
  float frameTime_;
  std::uint64_t seed_;
  Random random_;
  Log log_;
  int stderrSinkId_ = 0;
  Log* previousLog_ = nullptr;
  Files files_;
  Settings settings_;
  std::unique_ptr<PrefStore> prefs_;
  Time time_;
  FrameProfile profile_;
  detail::PhaseClock* frameClock_ = nullptr;  // the running frame's, for the physics laps
  int lockDepth_ = 0;

  // Behind pointers so that their headers stay private to the engine.
  std::unique_ptr<ObjectRegistry> objects_;
  std::vector<Component*> pendingBuild_;  // created inside a build, enabled when it returns
  int buildDepth_ = 0;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<SceneLoader> scenes_;

  std::map<std::type_index, std::shared_ptr<void>> globals_;
  // Shared instances by detail::instanceSlot; the anchor empties when its component dies.
  std::vector<std::shared_ptr<detail::Anchor>> instances_;
  std::map<std::type_index, WorldSystem*> systemIndex_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::map<std::type_index, TypeInfo> types_;

  // The shortcuts' systems, once created.
  PhysicsWorld* physics_ = nullptr;
  Input* input_ = nullptr;
  AudioSystem* audio_ = nullptr;
  AppServices* app_ = nullptr;
  UiSystem* ui_ = nullptr;

  bool quitRequested_ = false;
  bool shutDown_ = false;
};

}  // namespace engine
