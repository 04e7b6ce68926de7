/*
 * Holds the app's requests to its device in memory: quitting, notices, clipboard text, platform
 * and quality. World::app() looks the system up once and keeps the pointer for later calls.
 * Notices wait in a list until takeNotices() empties it, and choosing a quality level copies its
 * values into public fields that can then change without touching the level table.
 */
#include "engine/app/app_services.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/log.hpp"

namespace engine {

AppServices& World::app() {
  if (!app_) app_ = &system<AppServices>();
  return *app_;
}

AppServices::AppServices(World& world)
    : world_(world), levels_{{"Very Low", 1, 15, 0}, {"Low", 1, 20, 0},       {"Medium", 1, 20, 0},
                             {"High", 2, 40, 2},     {"Very High", 2, 70, 4}, {"Ultra", 4, 150, 4}} {
  // The default index 5 is Ultra, so the live fields start at 4 cascades, 150 metres and 4
  // samples, replacing their in-class values.
  setQualityLevel(qualityLevel_);
  // The lambda reads identifier through this, so a call sees its value at that moment.
  android_.setPackageNameSource([this] { return identifier; });
}

void AppServices::quit() {
  if (!quitScene.empty() && world_.activeScene().name() != quitScene &&
      world_.sceneRegistry().has(quitScene)) {
    log(fmt::format("Quit: back to {}", quitScene));
    world_.loadScene(quitScene);
    return;
  }
  world_.quit();
}

// A window drains the notices every frame; headless nobody does, so they are only logged and
// the list is kept short.
constexpr std::size_t kMaxNotices = 8;

void AppServices::notify(std::string message) {
  log("Notice: " + message);
  notices_.push_back(std::move(message));
  // A ninth notice pushes out the oldest one.
  if (notices_.size() > kMaxNotices) notices_.erase(notices_.begin());
}

std::vector<std::string> AppServices::takeNotices() { return std::exchange(notices_, {}); }

void AppServices::copyToClipboard(std::string text) {
  clipboard_ = std::move(text);
  ++clipboardCopies_;
}

bool AppServices::quitRequested() const { return world_.quitRequested(); }

bool AppServices::isEditor() const {
  return platform_ == RuntimePlatform::WindowsEditor || platform_ == RuntimePlatform::OSXEditor ||
         platform_ == RuntimePlatform::LinuxEditor;
}

bool AppServices::isMobilePlatform() const {
  return platform_ == RuntimePlatform::Android || platform_ == RuntimePlatform::IPhonePlayer;
}

void AppServices::setQualityLevel(int level) {
  const int last = static_cast<int>(levels_.size()) - 1;
  if (level < 0 || level > last) {
    logWarning(fmt::format("Quality level {} does not exist; using {}", level, std::clamp(level, 0, last)));
    // Level 9 becomes 5 and level -3 becomes 0, which keeps the table index below in range.
    level = std::clamp(level, 0, last);
  }
  qualityLevel_ = level;
  const QualityLevel& q = levels_[static_cast<std::size_t>(level)];
  shadowCascades = q.shadowCascades;
  shadowDistance = q.shadowDistance;
  antiAliasing = q.antiAliasing;
}

std::vector<std::string> AppServices::qualityNames() const {
  std::vector<std::string> out;
  for (const QualityLevel& q : levels_) out.push_back(q.name);
  return out;
}

}  // namespace engine
