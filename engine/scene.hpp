#pragma once
// Scene registry (builders by name) and the state of an asynchronous load.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class World;

/// Builds a scene's objects into the world. Components created while it runs are created and
/// enabled together when it returns, so builders may set fields after adding a component.
using SceneBuilder = std::function<void(World&)>;
/// A factory for an object template ("prefab").
using TemplateFactory = std::function<GameObject&(World&)>;

class SceneRegistry {
 public:
  void add(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }
  bool has(std::string_view name) const { return builders_.contains(name); }
  const SceneBuilder* find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, builder] : builders_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, SceneBuilder, std::less<>> builders_;
};

/// An asynchronous scene load. Progress climbs over a few frames to 0.9 ("loaded"); the scene
/// replaces the current one at the start of the first frame after that in which
/// `allowActivation` holds, and progress then reads 1 and `isDone` true.
struct AsyncOperation {
  std::string sceneName;
  float progress = 0;
  bool allowActivation = true;
  bool isDone = false;
  /// Set when the scene name is unknown; the operation is done and nothing loads.
  bool failed = false;
};

class Scene {
 public:
  const std::string& name() const { return name_; }
  /// Increases with every load, so a reload of the same name is told apart.
  int loadCount() const { return loadCount_; }

 private:
  friend class SceneLoader;
  std::string name_;
  int loadCount_ = 0;
};

}  // namespace engine
