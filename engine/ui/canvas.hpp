#pragma once
// Root of a user-interface layer. A disabled canvas hides every widget below it and keeps their
// buttons from being clicked.

#include "engine/component.hpp"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  /// Canvases draw in increasing order; higher ones take pointer events first.
  int sortingOrder = 0;
  float scaleFactor = 1;
};

}  // namespace engine
