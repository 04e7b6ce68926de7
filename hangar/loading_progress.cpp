#include "hangar/loading_progress.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hangar/splash_loading.hpp"

namespace hangar {

void LoadingProgress::onCreate() {
  // A race left from its pause menu leaves the game paused; the way back must run.
  world().time().setTimeScale(1);
}

void LoadingProgress::onStart() { startSequence("StartLoad", StartLoad()); }

engine::Sequence LoadingProgress::StartLoad() {
  co_await engine::waitRealtime(holdSeconds);
  if (splash) splash->isComplete();
}

float LoadingProgress::progress() const {
  if (!splash || !splash->loadOperation()) return 0;
  return std::clamp(splash->loadOperation()->progress / 0.9f, 0.0f, 1.0f);
}

void LoadingProgress::onFrame() {
  const float p = progress();
  if (bar) bar->setFillAmount(p);
  if (percentText)
    percentText->text = "Loading " + std::to_string(static_cast<int>(std::lround(p * 100))) + "%";
}

}  // namespace hangar
