#pragma once
// The hangar intro's fade-and-load overlay: a full-screen texture whose alpha follows the fade
// direction, and the background load of the hangar. The headless build draws nothing; the
// overlay's colour is kept for the frontend.

#include <memory>

#include "engine/component.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene.hpp"

namespace hangar {

class SplashLoading : public engine::Component {
 public:
  engine::Texture fadeOutTexture;
  /// Alpha per second of game time.
  float fadeSpeed = 0.8f;
  int drawDepth = -1000;
  float alpha = 1;
  /// -1 fades to clear, +1 to opaque.
  int fadeDir = -1;
  bool fadenow = false;
  /// The drawing colour whose red, green and blue the overlay takes.
  engine::Color drawColor = engine::Color::white;

  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;

  /// Sets the direction; returns fadeSpeed.
  float beginFade(int direction);
  /// Starts loading the hangar and fades the overlay out.
  void isComplete();

  /// The overlay as drawn this frame: drawColor's red, green, blue with `alpha`.
  engine::Color overlayColor() const { return drawColor.withAlpha(alpha); }
  /// The hangar's background load, once isComplete started it.
  const std::shared_ptr<engine::AsyncOperation>& loadOperation() const { return load_; }

 private:
  engine::Sequence loadHangar();
  std::shared_ptr<engine::AsyncOperation> load_;
};

}  // namespace hangar
