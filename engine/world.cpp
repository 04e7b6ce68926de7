#include "engine/world.hpp"

#include <cxxabi.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/pref_store.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path makeTemporaryDataDir() {
  std::string pattern = (fs::temp_directory_path() / "tridrive-world-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return fs::temp_directory_path() / "tridrive-world";
  return pattern;
}

// Pre-order walk of a subtree; the child list is copied because callbacks may re-parent.
template <class F>
void forEachInTree(GameObject& root, const F& fn) {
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

// --- construction -------------------------------------------------------------------------------

World::World(WorldOptions options)
    : options_(std::move(options)),
      frameTime_(options_.frameTime),
      seed_(options_.seed),
      random_(options_.seed),
      files_(options_.dataDir.empty() ? makeTemporaryDataDir() : options_.dataDir) {
  ownsDataDir_ = options_.dataDir.empty();
  previousLog_ = currentLog();
  setCurrentLog(&log_);
  if (options_.logToStderr) stderrSinkId_ = log_.addSink(stderrSink);
  std::error_code ec;
  fs::create_directories(files_.dataDir(), ec);
  settings_.loadFile(files_.dataDir());
  prefs_ = std::make_unique<PrefStore>(files_.dataDir() / "prefs.sqlite", log_);
}

World::~World() {
  setCurrentLog(&log_);
  shutdown();
  // Objects go first: their onDestroy may still talk to systems and prefs.
  for (GameObject* root : rootObjects()) destroyNow(*root);
  compact();
  for (auto& state : sequences_) {
    if (state->root) state->root.destroy();
  }
  sequences_.clear();
  invokes_.clear();
  systems_.clear();
  systemIndex_.clear();
  prefs_.reset();
  if (ownsDataDir_) {
    std::error_code ec;
    fs::remove_all(files_.dataDir(), ec);
  }
  setCurrentLog(previousLog_);
}

// --- frame loop ---------------------------------------------------------------------------------

void World::runFrame() {
  setCurrentLog(&log_);
  if (shutDown_) return;

  // Clocks: scaled time advances by the clipped frame time times the time scale.
  time_.unscaledDeltaTime_ = frameTime_;
  time_.unscaledTime_ += frameTime_;
  time_.deltaTime_ = std::min(frameTime_, time_.maximumDeltaTime_) * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  ++time_.frameCount_;

  applySceneLoads();                                                            // 1. scene loads
  physicsPhase();                                                               // 2. fixed steps and contacts
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->latchInput();  // 3. input
  runPendingStarts();                                                           // 4. start, then frame
  for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->onFrame();
  }
  sequencePhase();                                               // 5. sequences and repeating tasks
  for (std::size_t i = 0, n = components_.size(); i < n; ++i) {  // 6. late frame
    Component* c = components_[i];
    if (c->started_ && c->isActiveAndEnabled()) c->onLateFrame();
  }
  endOfFramePhase();  // 7. end of frame
  runDeferredDestroys();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();
  prefs_->commit();
  if (quitRequested_) shutdown();
}

void World::runFrames(int count) {
  for (int i = 0; i < count && !shutDown_; ++i) runFrame();
}

void World::runSeconds(float seconds) {
  const double end = time_.unscaledTime_ + seconds - frameTime_ * 0.5;
  while (time_.unscaledTime_ < end && !shutDown_) runFrame();
}

void World::physicsPhase() {
  if (time_.timeScale_ <= 0) return;
  const double step = time_.fixedDeltaTime_;
  time_.fixedAccumulator_ += time_.deltaTime_;
  while (time_.fixedAccumulator_ + 1e-9 >= step) {
    time_.fixedAccumulator_ -= step;
    runPendingStarts();
    time_.inPhysicsStep_ = true;
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
      Component* c = components_[i];
      if (c->started_ && c->isActiveAndEnabled()) c->onPhysicsStep();
    }
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(static_cast<float>(step));
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterPhysicsStep();
    time_.inPhysicsStep_ = false;
  }
}

void World::runPendingStarts() {
  for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c->created_ && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->onStart();
    }
  }
}

// --- objects and lifecycle ------------------------------------------------------------------------

GameObject& World::createObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& object = *objects_.back();
  if (parent) object.transform().setParent(&parent->transform(), false);
  return object;
}

void World::registerComponent(Component& component) {
  components_.push_back(&component);
  if (buildDepth_ > 0) {
    pendingBuild_.push_back(&component);
  } else if (component.object_->activeInHierarchy()) {
    activateComponent(component);
  }
}

void World::activateComponent(Component& c) {
  if (c.destroyed_) return;
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
  }
  if (c.enabled_ && !c.enabledCalled_ && !c.destroyed_ && c.object_->activeInHierarchy()) {
    c.enabledCalled_ = true;
    c.onEnable();
  }
}

void World::deactivateComponent(Component& c) {
  if (!c.created_) return;
  callOnDisable(c);
  stopOwned(c);
}

void World::callOnDisable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.onDisable();
}

void World::activateTree(GameObject& object) {
  forEachInTree(object, [this](GameObject& o) {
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
  ++buildDepth_;
  fn();
  --buildDepth_;
  flushBuilds();
}

void World::flushBuilds() {
  if (buildDepth_ > 0) return;
  while (!pendingBuild_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingBuild_);
    for (Component* c : batch) {
      if (!c->destroyed_ && c->object_->activeInHierarchy()) activateComponent(*c);
    }
  }
}

void World::destroy(GameObject& object, float delaySeconds) {
  if (object.destroyed_) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(object), {}, time_.time_ + delaySeconds});
    return;
  }
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyQueue_.emplace_back(object);
}

void World::destroy(Component& component, float delaySeconds) {
  if (component.destroyed_) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({{}, Ref<Component>(component), time_.time_ + delaySeconds});
    return;
  }
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void World::runDeferredDestroys() {
  std::erase_if(delayedDestroys_, [this](DelayedDestroy& d) {
    if (d.at > time_.time_) return false;
    if (d.object) destroy(*d.object);
    if (d.component) destroy(*d.component);
    return true;
  });
  // onDestroy may queue further destroys; they run in this same pass.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Ref<Component>> components;
    components.swap(componentDestroyQueue_);
    for (auto& c : components)
      if (c) destroyComponentNow(*c);
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyQueue_);
    for (auto& o : objects)
      if (o) destroyNow(*o);
  }
  compact();
}

void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  callOnDisable(c);
  stopOwned(c);
  if (c.created_) c.onDestroy();
  c.destroyed_ = true;
  needsCompact_ = true;
}

void World::destroyNow(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*> tree;
  forEachInTree(object, [&tree](GameObject& o) { tree.push_back(&o); });
  for (GameObject* o : tree) o->destroyed_ = true;
  // Every onDisable of the subtree runs before any onDestroy.
  for (GameObject* o : tree) forEachComponent(*o, [this](Component& c) { callOnDisable(c); });
  for (GameObject* o : tree) forEachComponent(*o, [this](Component& c) { destroyComponentNow(c); });
  object.transform().detachFromParent();
  needsCompact_ = true;
}

void World::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::erase_if(components_, [](Component* c) { return c->destroyed_ || c->object_->destroyed_; });
  std::erase_if(pendingBuild_, [](Component* c) { return c->destroyed_ || c->object_->destroyed_; });
  // Free destroyed objects (their components and subtrees with them: children were marked too).
  std::vector<std::unique_ptr<GameObject>> dead;
  for (auto& o : objects_) {
    if (o->destroyed_) {
      dead.push_back(std::move(o));
    } else {
      std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
  }
  std::erase(objects_, nullptr);
  // Children of a destroyed root still point at their parents; unhook before freeing.
  for (auto& o : dead) o->transform_.children_.clear();
  dead.clear();
}

void World::stopOwned(Component& c) {
  stopSequence(c, {});
  cancelInvoke(c, {});
}

void World::keepAcrossScenes(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  if (&root != &object)
    logWarning(fmt::format("keepAcrossScenes applies to root objects; keeping \"{}\"", root.name()));
  root.kept_ = true;
}

// --- find -----------------------------------------------------------------------------------------

GameObject* World::find(std::string_view name, bool includeInactive) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->name() == name && (includeInactive || o->activeInHierarchy())) return o.get();
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

GameObject* World::findPath(std::string_view path) const {
  if (path.starts_with('#')) return find(path.substr(1), true);
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->destroyed_ || o->parent() || o->name() != rootName) continue;
    if (slash == std::string_view::npos) return o.get();
    if (GameObject* found = o->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<Component*> World::findComponentsByTypeName(std::string_view typeName,
                                                        bool includeInactive) const {
  std::vector<Component*> out;
  for (Component* c : components_) {
    if (c->destroyed_ || (!includeInactive && !c->object_->activeInHierarchy())) continue;
    if (const_cast<World*>(this)->typeNameOf(*c) == typeName) out.push_back(c);
  }
  return out;
}

std::vector<GameObject*> World::rootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_ && !o->parent()) out.push_back(o.get());
  return out;
}

// --- templates ------------------------------------------------------------------------------------

void World::addTemplate(std::string name, TemplateFactory factory) {
  templates_[std::move(name)] = std::move(factory);
}

GameObject* World::instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
  auto it = templates_.find(t.name);
  if (it == templates_.end()) {
    logError(fmt::format("Unknown object template \"{}\"", t.name));
    return nullptr;
  }
  ++buildDepth_;
  GameObject& object = it->second(*this);
  if (parent) object.transform().setParent(&parent->transform(), false);
  object.transform().setPositionAndRotation(position, rotation);
  --buildDepth_;
  flushBuilds();
  return &object;
}

// --- scenes -----------------------------------------------------------------------------------------

bool World::checkSceneRegistered(std::string_view name) const {
  if (registry_.has(name)) return true;
  logError(fmt::format("Scene \"{}\" couldn't be loaded: no scene of that name is registered", name));
  return false;
}

void World::loadScene(std::string_view name) {
  if (!checkSceneRegistered(name)) return;
  pendingLoads_.emplace_back(name);
}

bool World::loadSceneNow(std::string_view name) {
  setCurrentLog(&log_);
  if (!checkSceneRegistered(name)) return false;
  buildScene(name);
  return true;
}

std::shared_ptr<AsyncOperation> World::loadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  if (!checkSceneRegistered(name)) {
    op->failed = true;
    op->isDone = true;
    return op;
  }
  asyncLoads_.push_back(op);
  return op;
}

void World::applySceneLoads() {
  if (!pendingLoads_.empty()) {
    // Only the last request of a frame matters: earlier ones would be replaced at once.
    const std::string name = pendingLoads_.back();
    pendingLoads_.clear();
    buildScene(name);
  }
  std::vector<std::shared_ptr<AsyncOperation>> loads = asyncLoads_;
  for (auto& op : loads) {
    if (op->progress >= 0.9f && op->allowActivation) {
      std::erase(asyncLoads_, op);
      buildScene(op->sceneName);
      op->progress = 1;
      op->isDone = true;
    } else if (op->progress < 0.9f) {
      op->progress = std::min(0.9f, op->progress + 0.9f / kAsyncLoadFrames + 1e-6f);
    }
  }
}

void World::unloadScene() {
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneUnloading();
  for (GameObject* root : rootObjects())
    if (!root->kept_) destroyNow(*root);
  compact();
}

void World::buildScene(std::string_view name) {
  const SceneBuilder* builder = registry_.find(name);
  assert(builder);
  const SceneBuilder keep = *builder;  // the registry may change while the scene builds
  unloadScene();
  scene_.name_ = std::string(name);
  ++scene_.loadCount_;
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
  auto state = std::make_unique<detail::SequenceState>();
  state->world = this;
  state->owner = &owner;
  state->name = std::move(name);
  Sequence::Handle handle = sequence.release();
  handle.promise().state = state.get();
  state->root = handle;
  state->leaf = handle;
  detail::SequenceState& ref = *state;
  sequences_.push_back(std::move(state));
  resume(ref);
}

void World::resume(detail::SequenceState& state) {
  state.running = true;
  state.wait = detail::WaitKind::None;
  state.until = nullptr;
  state.async.reset();
  state.leaf.resume();
  state.running = false;
  finishIfStopped(state);
}

void World::finishIfStopped(detail::SequenceState& state) {
  if ((state.done || state.stopped) && state.root && !state.running) {
    state.root.destroy();
    state.root = {};
    state.done = true;
  }
}

void World::stopSequence(Component& owner, std::string_view name) {
  for (auto& state : sequences_) {
    if (state->owner != &owner || state->done || state->stopped) continue;
    if (!name.empty() && state->name != name) continue;
    state->stopped = true;
    finishIfStopped(*state);
  }
}

bool World::isRunningSequence(const Component& owner, std::string_view name) const {
  return std::any_of(sequences_.begin(), sequences_.end(), [&](const auto& s) {
    return s->owner == &owner && !s->done && !s->stopped && s->name == name;
  });
}

void World::sequencePhase() {
  using detail::WaitKind;
  const std::int64_t frame = time_.frameCount_;
  for (std::size_t i = 0, n = sequences_.size(); i < n; ++i) {
    detail::SequenceState& s = *sequences_[i];
    if (s.done || s.stopped || s.running || s.suspendedFrame >= frame) continue;
    bool ready = false;
    switch (s.wait) {
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::GameTime:
        ready = time_.time_ + 1e-9 >= s.wakeAt;
        break;
      case WaitKind::RealTime:
        ready = time_.unscaledTime_ + 1e-9 >= s.wakeAt;
        break;
      case WaitKind::Until:
        ready = !s.until || s.until();
        break;
      case WaitKind::Async:
        ready = !s.async || s.async->isDone;
        break;
      default:
        break;
    }
    if (ready && !s.done && !s.stopped) resume(s);
  }

  // Repeating tasks, in the order they were set up.
  for (std::size_t i = 0, n = invokes_.size(); i < n; ++i) {
    Invoke& task = *invokes_[i];
    int firings = 0;
    while (!task.cancelled && time_.time_ + 1e-9 >= task.nextAt && firings < 64) {
      ++firings;
      if (task.period > 0) {
        task.nextAt += task.period;
      } else {
        task.cancelled = true;
      }
      auto fn = task.fn;  // the task may cancel itself or add others while it runs
      fn();
    }
  }
  std::erase_if(invokes_, [](const auto& t) { return t->cancelled; });
  std::erase_if(sequences_, [](const auto& s) { return s->done && !s->root; });
}

void World::endOfFramePhase() {
  const std::int64_t frame = time_.frameCount_;
  for (std::size_t i = 0, n = sequences_.size(); i < n; ++i) {
    detail::SequenceState& s = *sequences_[i];
    if (s.done || s.stopped || s.running || s.wait != detail::WaitKind::EndOfFrame) continue;
    if (s.suspendedFrame > frame) continue;
    resume(s);
  }
  std::erase_if(sequences_, [](const auto& s) { return s->done && !s->root; });
}

void World::addInvoke(Component& owner, std::string name, float delay, float period,
                      std::function<void()> fn) {
  if (owner.destroyed_ || !owner.object_->activeInHierarchy()) return;
  invokes_.push_back(
      std::make_unique<Invoke>(Invoke{&owner, std::move(name), time_.time_ + delay, period, std::move(fn)}));
}

void World::cancelInvoke(Component& owner, std::string_view name) {
  for (auto& task : invokes_)
    if (task->owner == &owner && (name.empty() || task->name == name)) task->cancelled = true;
}

bool World::isInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& t) {
    return t->owner == &owner && !t->cancelled && (name.empty() || t->name == name);
  });
}

// --- app events -------------------------------------------------------------------------------------

void World::setPaused(bool paused) {
  setCurrentLog(&log_);
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->created_ && c->isActiveAndEnabled()) c->onAppPause(paused);
  }
  if (paused) prefs_->commit();
}

void World::setFocused(bool focused) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->created_ && c->isActiveAndEnabled()) c->onAppFocus(focused);
  }
}

void World::quit() { quitRequested_ = true; }

void World::setSeed(std::uint64_t seed) {
  seed_ = seed;
  random_.seed(seed);
}

void World::shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c->created_ && c->isActiveAndEnabled()) c->onAppQuit();
  }
  prefs_->commit();
}

// --- type information -----------------------------------------------------------------------------

std::string_view World::typeNameOf(const Component& component) {
  TypeInfo& info = types_[std::type_index(typeid(component))];
  if (info.name.empty()) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    std::string full = status == 0 && demangled ? demangled : typeid(component).name();
    std::free(demangled);
    // "hover_race::GameManager" reads as "GameManager".
    const auto colon = full.rfind("::", full.find('<'));
    info.name = colon == std::string::npos ? full : full.substr(colon + 2);
  }
  return info.name;
}

const Operations& World::operationsOf(Component& component) {
  TypeInfo& info = types_[std::type_index(typeid(component))];
  if (!info.operations) {
    info.operations = std::make_unique<Operations>();
    component.registerOperations(*info.operations);
  }
  return *info.operations;
}

}  // namespace engine
