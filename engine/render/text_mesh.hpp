#pragma once
// Text drawn in the 3D scene (labels over cars, the start-gate countdown). Rich-text tags are
// kept as written.

#include <string>

#include "engine/component.hpp"
#include "engine/render/color.hpp"

namespace engine {

class TextMesh : public Component {
 public:
  std::string text;
  Color color = Color::white;
  /// 0 uses the font's own size.
  int fontSize = 0;
  /// World units per font pixel.
  float characterSize = 1;
};

}  // namespace engine
