#pragma once
// A sprite on the interface, optionally drawn partly filled (gauges, cool-down rings).

#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  bool preserveAspect = false;

  /// 0 (empty) to 1 (full).
  float fillAmount() const { return fillAmount_; }
  /// Clamped to 0..1; NaN reads as 0.
  void setFillAmount(float amount);

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
