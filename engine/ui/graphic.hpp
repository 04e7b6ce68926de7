#pragma once
// Base of drawn widgets (text, images). Disabling the component hides the graphic; hiding its
// object or disabling a canvas above hides it too.

#include "engine/component.hpp"
#include "engine/render/color.hpp"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::white;
  /// Takes pointer events (hits stop here).
  bool raycastTarget = true;

  /// Enabled, active in the hierarchy and under no disabled canvas.
  bool isShown() const;
};

}  // namespace engine
