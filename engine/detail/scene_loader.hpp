#pragma once
// The World's scenes: the registry of builders, the active scene, the loads waiting for the next
// frame (sync and async) and the object templates. It keeps the books; the World builds.
// Private to the engine: game code goes through World.

#ifndef TRIDRIVE_BUILDING_ENGINE
#error "engine/detail is private to the engine library; use engine/world.hpp"
#endif

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene.hpp"

namespace engine {

class GameObject;
class World;

class SceneLoader {
 public:
  /// Frames an asynchronous load takes to reach 0.9.
  static constexpr int kAsyncLoadFrames = 3;

  SceneRegistry& registry() { return registry_; }
  const SceneRegistry& registry() const { return registry_; }
  const Scene& activeScene() const { return scene_; }
  /// The scene now being built is `name`.
  void enterScene(std::string_view name);

  /// Loaded at the start of the next frame; of several in one frame only the last is built.
  void requestLoad(std::string_view name) { pendingLoads_.emplace_back(name); }
  void requestAsync(std::shared_ptr<AsyncOperation> operation) {
    asyncLoads_.push_back(std::move(operation));
  }
  /// Phase 1: builds the last requested load, then advances the async loads, building those that
  /// are loaded and allowed to activate.
  void applyPending(const std::function<void(const std::string&)>& build);

  void addTemplate(std::string name, TemplateFactory factory) {
    templates_[std::move(name)] = std::move(factory);
  }
  bool hasTemplate(std::string_view name) const { return templates_.contains(name); }
  /// Null for an unknown name.
  const TemplateFactory* findTemplate(std::string_view name) const;

 private:
  SceneRegistry registry_;
  Scene scene_;
  std::vector<std::string> pendingLoads_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
  std::map<std::string, TemplateFactory, std::less<>> templates_;
};

}  // namespace engine
