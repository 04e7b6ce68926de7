/*
 * Drives a world through its frames and owns the life of its objects, scenes and saved
 * preferences. A frame advances the clocks, then runs a fixed table of phases; the object
 * registry, scheduler and scene loader hold the lists those phases work on. Components move
 * through create, enable, start, disable and destroy, with flags on each one keeping a hook from
 * running twice. Builds postpone creation until the outermost one closes, and destroys are queued
 * until late in the frame. Scene changes run only outside the world lock, because they tear down
 * what the other phases walk.
 */
#include "engine/world.hpp"

#include <cxxabi.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/assert.hpp"
#include "engine/detail/object_registry.hpp"
#include "engine/detail/scene_loader.hpp"
#include "engine/detail/scheduler.hpp"
#include "engine/pref_store.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path makeTemporaryDataDir() {
  std::string pattern = (fs::temp_directory_path() / "tridrive-world-XXXXXX").string();
  // mkdtemp replaces the six X's in the string's own buffer, so on success `pattern` already holds
  // the path of the new folder.
  if (!::mkdtemp(pattern.data())) return fs::temp_directory_path() / "tridrive-world";
  return pattern;
}

// Pre-order walk of a subtree; the child list is copied because callbacks may re-parent.
template <class F>
void forEachInTree(GameObject& root, const F& fn) {
  // The callback runs before the child list is read, so children it adds to this node are visited
  // as well.
  fn(root);
  const std::vector<Transform*> children = root.transform().children();
  for (Transform* child : children) forEachInTree(child->gameObject(), fn);
}

// Runs the hook on each of the object's components; the list may grow while it runs.
template <class F>
void forEachComponent(GameObject& object, const F& fn) {
  for (std::size_t i = 0; i < object.components().size(); ++i) fn(*object.components()[i]);
}

}  // namespace

namespace detail {

std::size_t nextInstanceSlot() {
  // The counter is shared by the whole process and each call takes a new number, so a slot means
  // the same thing in every world; setInstanceSlot uses it as an index.
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace detail

static_assert(World::kAsyncLoadFrames == SceneLoader::kAsyncLoadFrames);
static_assert(World::kMaxCatchUpFirings == Scheduler::kMaxCatchUpFirings);

// --- construction -------------------------------------------------------------------------------

World::World(WorldOptions options)
    : options_(std::move(options)),
      frameTime_(options_.frameTime),
      seed_(options_.seed),
      random_(options_.seed),
      files_(options_.dataDir.empty() ? makeTemporaryDataDir() : options_.dataDir),
      objects_(std::make_unique<ObjectRegistry>()),
      scheduler_(std::make_unique<Scheduler>(*this, time_)),
      scenes_(std::make_unique<SceneLoader>()) {
  // Only a folder made up here is deleted by the destructor; one named in the options stays on
  // disk.
  ownsDataDir_ = options_.dataDir.empty();
  // Remembered so the destructor can put it back. Worlds that overlap should therefore end in the
  // reverse order of their creation, or a log of an ended world becomes current again.
  previousLog_ = currentLog();
  setCurrentLog(&log_);
  if (options_.logToStderr) stderrSinkId_ = log_.addSink(stderrSink);
  // Written as !(x > 0) so that NaN, which fails every comparison, is refused along with zero and
  // negatives; isfinite catches infinity.
  if (!(frameTime_ > 0) || !std::isfinite(frameTime_)) {
    logError(fmt::format("Frame time {} refused: it must be a positive number of seconds; using 1/60",
                         frameTime_));
    frameTime_ = 1.0f / 60.0f;
  }
  std::error_code ec;
  fs::create_directories(files_.dataDir(), ec);
  settings_.loadFile(files_.dataDir());
  // Opened after create_directories because the database file lives inside that folder.
  prefs_ = std::make_unique<PrefStore>(files_.dataDir() / "prefs.sqlite", log_);
}

World::~World() {
  // Another world may have made its own log current since, and the hooks below should write to
  // this one.
  setCurrentLog(&log_);
  // The quit hooks run while every object still exists; this does nothing if the world has already
  // shut down.
  shutdown();
  {
    // Objects go first: their onDestroy may still talk to systems and prefs.
    const Lock lock(*this);
    for (GameObject* root : rootObjects()) destroyNow(*root);
    objects_->compact();
  }
  // Cleared after the objects, since destroying a component still asks the scheduler to stop what
  // it owns.
  scheduler_->clear();
  physics_ = nullptr;
  input_ = nullptr;
  audio_ = nullptr;
  app_ = nullptr;
  ui_ = nullptr;
  systems_.clear();
  systemIndex_.clear();
  // The store goes before the folder is removed, as its database file is in there.
  prefs_.reset();
  if (ownsDataDir_) {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(files_.dataDir(), ec);
  }
  setCurrentLog(previousLog_);
}

void World::setFrameTime(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) {
    logError(
        fmt::format("setFrameTime({}) refused: the frame time must be a positive number of seconds; "
                    "keeping {}",
                    seconds, frameTime_));
    return;
  }
  frameTime_ = seconds;
}

// --- frame loop ---------------------------------------------------------------------------------

void World::runFrame() {
  setCurrentLog(&log_);
  if (shutDown_) return;
  TRIDRIVE_ASSERT(!locked(), "runFrame called from inside a hook or a build");

  // The phases in order; physics times its own parts (hooks, step, contacts).
  struct Phase {
    void (World::*run)();
    FramePhase timed;
    bool timesItself;  // physics splits its time between hooks, step and contacts
    bool locks;        // everything but the scene loads runs inside the lock
  };
  static constexpr Phase kPhases[] = {
      {&World::applySceneLoads, FramePhase::SceneLoads, false, false},   // 1. scene loads
      {&World::physicsPhase, FramePhase::PhysicsStep, true, true},       // 2. fixed steps, contacts
      {&World::latchInputPhase, FramePhase::Input, false, true},         // 3. input
      {&World::runPendingStarts, FramePhase::Starts, false, true},       // 4. start,
      {&World::framePhase, FramePhase::Frame, false, true},              //    then frame
      {&World::sequencePhase, FramePhase::Sequences, false, true},       // 5. sequences, tasks
      {&World::lateFramePhase, FramePhase::LateFrame, false, true},      // 6. late frame
      {&World::endOfFramePhase, FramePhase::EndOfFrame, false, true},    // 7. end of frame: sequences,
      {&World::runDeferredDestroys, FramePhase::Destroys, false, true},  //    deferred destroys,
      {&World::commitPhase, FramePhase::Commit, false, true},            //    systems and PrefStore
  };

  // The clocks move before the scene loads, so a scene built in this frame records the new time as
  // its load time.
  advanceClocks();
  ++profile_.frames;
  detail::PhaseClock clock(profile_);
  frameClock_ = &clock;
  for (const Phase& phase : kPhases) {
    // The lock stays open for scene loads because buildScene asserts that it is not held. In the
    // other phases it makes loadSceneNow put its load off to the next frame.
    if (phase.locks) ++lockDepth_;
    (this->*phase.run)();
    if (!phase.timesItself) clock.lap(phase.timed);
    if (phase.locks) --lockDepth_;
  }
  frameClock_ = nullptr;
  // quit() only sets a flag, so the frame in which it was called finishes, its commit included,
  // before the quit hooks run.
  if (quitRequested_) shutdown();
}

void World::runFrames(int count) {
  for (int i = 0; i < count && !shutDown_; ++i) runFrame();
}

void World::runSeconds(float seconds) {
  // Half a frame is taken off so rounding cannot add or lose one: at 1/60, one second ends at
  // 0.9917, which 59 frames (0.9833) miss and 60 pass. Unscaled time keeps the loop moving when
  // the time scale is 0.
  const double end = time_.unscaledTime_ + seconds - frameTime_ * 0.5;
  while (time_.unscaledTime_ < end && !shutDown_) runFrame();
}

void World::advanceClocks() {
  // Scaled time advances by the clipped frame time times the time scale.
  time_.unscaledDeltaTime_ = frameTime_;
  time_.unscaledTime_ += frameTime_;
  // The clip comes before the scale: a 0.5 s frame with a maximum of 0.1 and a scale of 2 gives
  // 0.2 s of game time, while unscaled time still gains 0.5.
  time_.deltaTime_ = std::min(frameTime_, time_.maximumDeltaTime_) * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  ++time_.frameCount_;
}

void World::applySceneLoads() {
  scenes_->applyPending([this](const std::string& name) { buildScene(name); });
}

void World::physicsPhase() {
  // A stopped world takes no physics steps and leaves the accumulator as it is; the later phases
  // of the frame still run.
  if (time_.timeScale_ <= 0) return;
  const double step = time_.fixedDeltaTime_;
  time_.fixedAccumulator_ += time_.deltaTime_;
  int steps = 0;
  detail::PhaseClock& clock = *frameClock_;
  // Whole steps are taken out of the saved-up time and the rest is carried over: 0.05 s with a
  // step of 0.02 runs two steps and leaves 0.01. The small slack lets a sum that rounding left
  // just short of a step still count.
  while (time_.fixedAccumulator_ + 1e-9 >= step) {
    if (steps == kMaxPhysicsStepsPerFrame) {
      // At the cap the backlog of whole steps is dropped and only the fraction kept (0.07 with a
      // step of 0.02 becomes 0.01), so one slow frame does not load the next ones with catch-up
      // work.
      time_.fixedAccumulator_ = std::fmod(time_.fixedAccumulator_, step);
      break;
    }
    ++steps;
    ++profile_.physicsSteps;
    time_.fixedAccumulator_ -= step;
    time_.inPhysicsStep_ = true;
    // Repeated for each step, so a component created since the last one gets onStart before its
    // first onPhysicsStep.
    runPendingStarts();
    runHook(FrameHook::PhysicsStep, &Component::onPhysicsStep);
    clock.lap(FramePhase::PhysicsHooks);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(static_cast<float>(step));
    clock.lap(FramePhase::PhysicsStep);
    // A separate loop, so that every system has finished stepping before the first one handles the
    // results.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterPhysicsStep();
    clock.lap(FramePhase::Contacts);
    time_.inPhysicsStep_ = false;
  }
}

void World::latchInputPhase() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->latchInput();
}

void World::runPendingStarts() {
  if (!objects_->anyPendingStarts()) return;
  objects_->walkPendingStarts([this](Component& c) {
    // A component that is disabled or inactive now is passed over with started_ still false, which
    // leaves its onStart to a later pass.
    if (c.created_ && !c.started_ && c.isActiveAndEnabled()) {
      // Set before the hook, so a nested walk cannot start the component a second time.
      c.started_ = true;
      objects_->started(c);
      c.onStart();
    }
  });
}

void World::runHook(FrameHook hook, void (Component::*fn)()) {
  std::vector<Component*>& list = objects_->hookList(hook);
  const std::uint8_t bit = hookBit(hook);
  // Components created during the walk join from the next walk on.
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    // isActiveAndEnabled, spelled out: this is the loop's hottest test.
    if (!c || !c->enabled_ || c->destroyed_ || !c->object_->activeInHierarchy_) continue;
    (c->*fn)();
    // Tested after the call, so a bit that the hook itself sets counts at once and spares the
    // component further calls.
    if (c->missingHooks_ & bit) objects_->leaveHook(hook, i);
  }
  objects_->closeHookWalk(hook);
}

void World::framePhase() { runHook(FrameHook::Frame, &Component::onFrame); }

void World::sequencePhase() { scheduler_->runSequencePhase(); }

void World::lateFramePhase() { runHook(FrameHook::LateFrame, &Component::onLateFrame); }

void World::endOfFramePhase() { scheduler_->runEndOfFrame(); }

void World::commitPhase() {
  // Systems finish first, so preferences they write in endFrame are part of this frame's commit.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();
  prefs_->commit();
}

// --- objects and lifecycle ------------------------------------------------------------------------

GameObject& World::createObject(std::string name, GameObject* parent) {
  GameObject& object = objects_->createObject(*this, std::move(name));
  if (parent) object.transform().setParent(&parent->transform(), false);
  return object;
}

void World::registerComponent(Component& component) {
  objects_->addComponent(component);
  // During a build the component only waits in a list, so its onCreate runs once the whole tree is
  // in place. Outside a build it is activated at once, or left for activateTree when its object is
  // inactive.
  if (buildDepth_ > 0) {
    pendingBuild_.push_back(&component);
  } else if (component.object_->activeInHierarchy()) {
    activateComponent(component);
  }
}

void World::activateComponent(Component& c) {
  if (c.destroyed_) return;
  // Component code runs inside the lock, also when a test adds a component outside any build.
  const Lock lock(*this);
  if (!c.created_) {
    // Marked before onCreate, so code in the hook that leads back here cannot create it twice. A
    // disabled component still gets onCreate, but no onEnable.
    c.created_ = true;
    objects_->created(c);
    c.onCreate();
  }
  // Everything is tested again because onCreate may have disabled or destroyed the component,
  // switched its object off, or already had it enabled through a nested call.
  if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.object_->activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.onEnable();
  }
}

void World::deactivateComponent(Component& c) {
  // A component that was never created has had no onEnable to undo.
  if (!c.created_) return;
  callOnDisable(c);
  stopOwned(c);
}

void World::callOnDisable(Component& c) {
  // Pairs each onDisable with an earlier onEnable. Clearing the flag before the hook makes
  // repeated calls harmless, which destroyNow relies on: it disables the whole subtree, then
  // destroyComponentNow comes through here again.
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.onDisable();
}

void World::activateTree(GameObject& object) {
  forEachInTree(object, [this](GameObject& o) {
    // A child that is switched off itself stays inactive when its parent comes on, so it is
    // skipped here.
    if (!o.activeInHierarchy() || o.destroyed_) return;
    forEachComponent(o, [this](Component& c) {
      if (buildDepth_ > 0) {
        pendingBuild_.push_back(&c);
      } else {
        activateComponent(c);
      }
    });
  });
}

void World::deactivateTree(GameObject& object) {
  forEachInTree(object, [this](GameObject& o) {
    forEachComponent(o, [this](Component& c) { deactivateComponent(c); });
  });
}

void World::build(const std::function<void()>& fn) {
  const Lock lock(*this);
  ++buildDepth_;
  fn();
  --buildDepth_;
  // Has an effect only when the outermost build closes; an inner one returns with the depth still
  // above 0.
  flushBuilds();
}

void World::flushBuilds() {
  if (buildDepth_ > 0) return;
  while (!pendingBuild_.empty()) {
    std::vector<Component*> batch;
    // The list is taken over before any hook runs, because an onCreate may start a build of its
    // own and add to pendingBuild_. The outer loop picks up whatever is left there.
    batch.swap(pendingBuild_);
    for (Component* c : batch) {
      // The state may have changed since the component was listed: an object switched off during
      // the build is left for activateTree. A component listed twice is harmless, as the flags in
      // activateComponent stop the second round.
      if (!c->destroyed_ && c->object_->activeInHierarchy()) activateComponent(*c);
    }
  }
}

void World::destroy(GameObject& object, float delaySeconds) {
  if (object.destroyed_) return;
  if (delaySeconds > 0) {
    // The due time is in scaled time, so a delayed destroy waits while the time scale is 0. The
    // queued flag is not set, so a later destroy without delay can still overtake it.
    objects_->delayedDestroys().push_back({Ref<GameObject>(object), {}, time_.time_ + delaySeconds});
    return;
  }
  if (object.destroyQueued_) return;
  // Keeps a second call in the same frame from queueing the object again.
  object.destroyQueued_ = true;
  objects_->destroyQueue().emplace_back(object);
}

void World::destroy(Component& component, float delaySeconds) {
  if (component.destroyed_) return;
  if (delaySeconds > 0) {
    objects_->delayedDestroys().push_back({{}, Ref<Component>(component), time_.time_ + delaySeconds});
    return;
  }
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  objects_->componentDestroyQueue().emplace_back(component);
}

void World::runDeferredDestroys() {
  auto& delayed = objects_->delayedDestroys();
  if (!delayed.empty()) {
    std::erase_if(delayed, [this](ObjectRegistry::DelayedDestroy& d) {
      if (d.at > time_.time_) return false;
      // Called without a delay, destroy() appends to the queues below and never to the delayed
      // list, which must not change while erase_if walks it. A target that is already gone leaves
      // an empty reference and is skipped.
      if (d.object) destroy(*d.object);
      if (d.component) destroy(*d.component);
      return true;
    });
  }
  // onDestroy may queue further destroys; they run in this same pass.
  auto& objectQueue = objects_->destroyQueue();
  auto& componentQueue = objects_->componentDestroyQueue();
  while (!objectQueue.empty() || !componentQueue.empty()) {
    std::vector<Ref<Component>> components;
    // Swapping leaves the shared queue empty for destroys that onDestroy adds, and the loop goes
    // round until both queues stay empty. In each round single components go before whole objects.
    components.swap(componentQueue);
    for (auto& c : components)
      if (c) destroyComponentNow(*c);
    std::vector<Ref<GameObject>> objects;
    objects.swap(objectQueue);
    for (auto& o : objects)
      if (o) destroyNow(*o);
  }
  // Comes last, when nothing above is still walking the objects it clears out.
  objects_->compact();
}

void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  // The order is fixed: disable, stop the sequences and tasks it owns, then onDestroy, which only
  // a component that had onCreate receives.
  callOnDisable(c);
  stopOwned(c);
  if (c.created_) c.onDestroy();
  c.destroyed_ = true;
  objects_->markForCompact();
}

void World::destroyNow(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*> tree;
  // The subtree is listed before any hook runs, so a hook that re-parents an object cannot take it
  // out of the passes below.
  forEachInTree(object, [&tree](GameObject& o) { tree.push_back(&o); });
  // All are flagged first, so a hook that calls destroy() on an object of this subtree returns at
  // once.
  for (GameObject* o : tree) o->destroyed_ = true;
  // Every onDisable of the subtree runs before any onDestroy.
  for (GameObject* o : tree) forEachComponent(*o, [this](Component& c) { callOnDisable(c); });
  for (GameObject* o : tree) forEachComponent(*o, [this](Component& c) { destroyComponentNow(c); });
  object.transform().detachFromParent();
  objects_->markForCompact();
}

const std::vector<std::unique_ptr<GameObject>>& World::objects() const { return objects_->objects(); }
bool World::hasTemplate(std::string_view name) const { return scenes_->hasTemplate(name); }
SceneRegistry& World::sceneRegistry() { return scenes_->registry(); }
const Scene& World::activeScene() const { return scenes_->activeScene(); }
void World::stopOwned(Component& component) { scheduler_->stopOwned(component); }
void World::stopSequence(Component& owner, std::string_view name) { scheduler_->stop(owner, name); }
bool World::isRunningSequence(const Component& owner, std::string_view name) const {
  return scheduler_->isRunning(owner, name);
}
void World::cancelInvoke(Component& owner, std::string_view name) { scheduler_->cancelInvoke(owner, name); }
bool World::isInvoking(const Component& owner, std::string_view name) const {
  return scheduler_->isInvoking(owner, name);
}

void World::setInstanceSlot(std::size_t slot, Component& component) {
  TRIDRIVE_ASSERT(locked(), "a shared instance is set from component code, inside the world lock");
  TRIDRIVE_ASSERT(&component.world() == this, "a shared instance belongs to its own world");
  TRIDRIVE_ASSERT(!component.destroyed_, "a destroyed component cannot be the shared instance");
  // Slots are numbered across the process, so a world may see slot 5 first; the entries before it
  // are filled with empty ones.
  if (slot >= instances_.size()) instances_.resize(slot + 1);
  instances_[slot] = component.anchor();
}

void World::keepAcrossScenes(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (&root != &object)
    logWarning(fmt::format("keepAcrossScenes applies to root objects; keeping \"{}\"", root.name()));
  // The flag goes on the root because unloadScene looks at roots only; the whole tree under it is
  // kept, not just the object passed in.
  root.kept_ = true;
}

// --- find -----------------------------------------------------------------------------------------

GameObject* World::find(std::string_view name, bool includeInactive) const {
  return objects_->find(name, includeInactive);
}

GameObject* World::findWithTag(std::string_view tag) const { return objects_->findWithTag(tag); }

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  return objects_->findAllWithTag(tag);
}

GameObject* World::findPath(std::string_view path) const { return objects_->findPath(path); }

std::vector<Component*> World::findComponentsByTypeName(std::string_view typeName,
                                                        bool includeInactive) const {
  std::vector<Component*> out;
  for (Component* c : objects_->components()) {
    if (c->destroyed_ || (!includeInactive && !c->object_->activeInHierarchy())) continue;
    // typeNameOf fills a name cache on first use, which is why this const search has to cast.
    if (const_cast<World*>(this)->typeNameOf(*c) == typeName) out.push_back(c);
  }
  return out;
}

std::vector<GameObject*> World::rootObjects() const { return objects_->rootObjects(); }

// --- templates ------------------------------------------------------------------------------------

void World::addTemplate(std::string name, TemplateFactory factory) {
  scenes_->addTemplate(std::move(name), std::move(factory));
}

GameObject* World::instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
  const TemplateFactory* factory = scenes_->findTemplate(t.name);
  if (!factory) {
    logError(fmt::format("Unknown object template \"{}\"", t.name));
    return nullptr;
  }
  const TemplateFactory keep = *factory;  // a factory may add templates while it runs
  const Lock lock(*this);
  ++buildDepth_;
  GameObject& object = keep(*this);
  if (parent) object.transform().setParent(&parent->transform(), false);
  // Placed while the build is still open, so onCreate and onEnable already see the final parent
  // and position.
  object.transform().setPositionAndRotation(position, rotation);
  --buildDepth_;
  flushBuilds();
  return &object;
}

// --- scenes -----------------------------------------------------------------------------------------

bool World::checkSceneRegistered(std::string_view name) const {
  if (scenes_->registry().has(name)) return true;
  logError(fmt::format("Scene \"{}\" couldn't be loaded: no scene of that name is registered", name));
  return false;
}

void World::loadScene(std::string_view name) {
  if (!checkSceneRegistered(name)) return;
  // Only a request: applySceneLoads carries it out at the start of the next frame, so the calling
  // code finishes in the old scene.
  scenes_->requestLoad(name);
}

bool World::loadSceneNow(std::string_view name) {
  setCurrentLog(&log_);
  if (!checkSceneRegistered(name)) return false;
  if (locked()) {
    logWarning(
        fmt::format("loadSceneNow(\"{}\") inside a hook, a contact callback or a build would free "
                    "what the world is walking; loading it at the start of the next frame",
                    name));
    scenes_->requestLoad(name);
    // True here means the load was accepted; the old scene is still active when the call returns.
    return true;
  }
  buildScene(name);
  return true;
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  if (!checkSceneRegistered(name)) {
    // A failed load still returns an operation, already done and marked failed, so a caller
    // waiting on isDone does not wait forever.
    op->failed = true;
    op->isDone = true;
    return op;
  }
  scenes_->requestAsync(op);
  return op;
}

void World::unloadScene() {
  // Systems hear of it while the objects still exist; the interface system, for one, drops its
  // hovered object here.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneUnloading();
  for (GameObject* root : rootObjects())
    if (!root->kept_) destroyNow(*root);
  objects_->compact();
}

void World::buildScene(std::string_view name) {
  TRIDRIVE_ASSERT(!locked(), "a scene is built only outside the lock");
  const SceneBuilder* builder = scenes_->registry().find(name);
  TRIDRIVE_ASSERT(builder, "only registered scenes are built");
  const SceneBuilder keep = *builder;  // the registry may change while the scene builds
  const Lock lock(*this);
  // The old scene goes before the new one is entered, so its onDestroy hooks run with the old
  // scene active. The new components' hooks wait for flushBuilds, when the scene and its load time
  // are already set.
  unloadScene();
  scenes_->enterScene(name);
  time_.sceneLoadTime_ = time_.time_;
  ++buildDepth_;
  keep(*this);
  --buildDepth_;
  flushBuilds();
}

// --- sequences and repeating tasks --------------------------------------------------------------------

void World::startSequence(Component& owner, std::string name, Sequence sequence) {
  if (!sequence) return;
  if (owner.destroyed_ || !owner.object_->activeInHierarchy()) {
    logWarning(fmt::format("Sequence \"{}\" of {} not started: its object \"{}\" is inactive", name,
                           typeNameOf(owner), owner.object_->name()));
    return;
  }
  scheduler_->start(owner, std::move(name), std::move(sequence));
}

void World::addInvoke(Component& owner, std::string name, float delay, float period,
                      std::function<void()> fn) {
  // Unlike startSequence, this refuses without a log message.
  if (owner.destroyed_ || !owner.object_->activeInHierarchy()) return;
  scheduler_->addInvoke(owner, std::move(name), delay, period, std::move(fn));
}

// --- app events -------------------------------------------------------------------------------------

void World::setPaused(bool paused) {
  setCurrentLog(&log_);
  {
    const Lock lock(*this);
    const auto& components = objects_->components();
    // Walked by index with the size read each time, since a hook may add components and make the
    // list reallocate.
    for (std::size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i];
      if (c->created_ && c->isActiveAndEnabled()) c->onAppPause(paused);
    }
  }
  // Saved only when pausing, after the hooks, so preferences they write are included.
  if (paused) prefs_->commit();
}

void World::setFocused(bool focused) {
  const Lock lock(*this);
  const auto& components = objects_->components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i];
    if (c->created_ && c->isActiveAndEnabled()) c->onAppFocus(focused);
  }
}

void World::quit() { quitRequested_ = true; }

void World::setSeed(std::uint64_t seed) {
  seed_ = seed;
  // The generator starts over, so the same seed gives the same numbers from this point.
  random_.seed(seed);
}

void World::shutdown() {
  if (shutDown_) return;
  // Set before the hooks, so a nested shutdown() returns at once and runFrames and runSeconds
  // stop.
  shutDown_ = true;
  {
    const Lock lock(*this);
    const auto& components = objects_->components();
    for (std::size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i];
      if (c->created_ && c->isActiveAndEnabled()) c->onAppQuit();
    }
  }
  // Comes after the quit hooks so that preferences written in onAppQuit reach the store.
  prefs_->commit();
}

// --- type information -----------------------------------------------------------------------------

std::string_view World::typeNameOf(const Component& component) {
  TypeInfo& info = types_[std::type_index(typeid(component))];
  if (info.name.empty()) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : typeid(component).name();
    // The demangler allocates its result with malloc, so it is released with free, which accepts
    // the null of a failed call.
    std::free(demangled);
    // "hover_race::GameManager" reads as "GameManager".
    const auto colon = full.rfind("::", full.find('<'));
    // The search for "::" ends at the first '<', so template arguments do not confuse it:
    // "a::Pool<b::Item>" gives "Pool<b::Item>". A name without a namespace is kept whole.
    info.name = colon == std::string::npos ? full : full.substr(colon + 2);
  }
  return info.name;
}

const Operations& World::operationsOf(Component& component) {
  TypeInfo& info = types_[std::type_index(typeid(component))];
  // The table is filled once per concrete type by whichever component asks first and then serves
  // all others of that type, so registerOperations must not depend on the state of one instance.
  if (!info.operations) {
    info.operations = std::make_unique<Operations>();
    component.registerOperations(*info.operations);
  }
  return *info.operations;
}

}  // namespace engine
