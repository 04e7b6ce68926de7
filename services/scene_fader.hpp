#pragma once
// Fades a full-screen image over the scene, and can fade and then load another scene. Every
// time the component is enabled the scene is revealed by a fade from opaque to clear.
//
// A fade takes one step per frame, resumed in the frame's sequence phase even at time scale 0;
// each step moves the alpha by the scaled frame time / fadeSpeed, so a paused game holds the
// fade where it is. A new fade replaces one that is still running.

#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/sequence.hpp"
#include "engine/ui/image.hpp"

namespace services {

/// In: clear to opaque. Out: opaque to clear.
enum class FadeDirection { In = 0, Out = 1 };

class SceneFader : public engine::Component {
 public:
  /// The fading image; its red, green and blue stay as the scene set them.
  engine::Ref<engine::Image> fadeOutUIImage;
  /// Seconds of game time for a full fade.
  float fadeSpeed = 0.8f;

  void onEnable() override;
  void registerOperations(engine::Operations& ops) override;

  /// One fade: Out from alpha 1 until it drops below 0, then the image is hidden; In from 0
  /// with the image shown, until it passes 1, leaving it opaque.
  engine::Sequence Fade(FadeDirection fadeDirection);
  /// Runs Fade to its end, then loads `sceneToLoad`.
  engine::Sequence FadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad);
  /// One step: the image takes `alpha`, then alpha moves by frame time / fadeSpeed (down for
  /// Out, up for In).
  void SetColorImage(float& alpha, FadeDirection fadeDirection);

  /// Start the sequences above as this component's running fade.
  void startFade(FadeDirection fadeDirection);
  void startFadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad);
  bool isFading() const { return isRunningSequence(kFadeSequence); }

 private:
  static constexpr const char* kFadeSequence = "Fade";
};

}  // namespace services
