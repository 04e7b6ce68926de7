#pragma once
// The space game's way back from a race ("loading"): a progress bar while the intro overlay
// loads the hangar in the background.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace hangar {

class SplashLoading;

class LoadingProgress : public engine::Component {
 public:
  /// Real seconds the screen shows before the load starts.
  float holdSeconds = 0.5f;
  engine::Ref<SplashLoading> splash;
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> percentText;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;

  /// 0 to 1: the load's progress, where 0.9 counts as loaded.
  float progress() const;

 private:
  engine::Sequence StartLoad();
};

}  // namespace hangar
