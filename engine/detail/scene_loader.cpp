#include "engine/detail/scene_loader.hpp"

#include <algorithm>

namespace engine {

void SceneLoader::enterScene(std::string_view name) {
  scene_.name_ = std::string(name);
  ++scene_.loadCount_;
}

void SceneLoader::applyPending(const std::function<void(const std::string&)>& build) {
  if (!pendingLoads_.empty()) {
    // Only the last request of a frame matters: earlier ones would be replaced at once.
    const std::string name = pendingLoads_.back();
    pendingLoads_.clear();
    build(name);
  }
  // A copy: a scene built here may start further async loads, which wait for the next frame.
  const std::vector<std::shared_ptr<AsyncOperation>> loads = asyncLoads_;
  for (const auto& op : loads) {
    if (op->progress >= 0.9f && op->allowActivation) {
      std::erase(asyncLoads_, op);
      build(op->sceneName);
      op->progress = 1;
      op->isDone = true;
    } else if (op->progress < 0.9f) {
      op->progress = std::min(0.9f, op->progress + 0.9f / kAsyncLoadFrames + 1e-6f);
    }
  }
}

const TemplateFactory* SceneLoader::findTemplate(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace engine
