#include "hangar/splash_loading.hpp"

#include <algorithm>

#include "core/scene_names.hpp"
#include "engine/world.hpp"

namespace hangar {

void SplashLoading::onFrame() {
  if (!fadenow) return;
  alpha =
      std::clamp(alpha + static_cast<float>(fadeDir) * fadeSpeed * world().time().deltaTime(), 0.0f, 1.0f);
}

void SplashLoading::registerOperations(engine::Operations& ops) {
  ops.add("isComplete", &SplashLoading::isComplete);
  ops.addCall<SplashLoading, int>("beginFade",
                                  [](SplashLoading& self, int direction) { self.beginFade(direction); });
}

float SplashLoading::beginFade(int direction) {
  fadeDir = direction;
  return fadeSpeed;
}

void SplashLoading::isComplete() {
  // The games' intro opens their menu; the space game's is the hangar here ("Splash" is the
  // missions game's menu in this app).
  if (!isRunningSequence("load")) startSequence("load", loadHangar());
  fadeDir = -1;
  fadenow = true;
}

engine::Sequence SplashLoading::loadHangar() {
  co_await engine::nextFrame();
  load_ = world().loadSceneAsync(core::scene_names::Hangar);
  if (!load_) co_return;
  load_->allowActivation = false;
  while (!load_->isDone) {
    if (load_->progress >= 0.9f) {
      load_->allowActivation = true;
      fadeDir = -1;
    }
    co_await engine::nextFrame();
  }
}

}  // namespace hangar
