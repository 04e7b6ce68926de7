#pragma once
// Base of widgets the player operates (buttons, toggles, sliders, input fields).

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;
  /// The graphic that shows the widget's state (tinted by the frontend).
  Ref<Graphic> targetGraphic;

  /// Interactable, enabled, and shown (active in the hierarchy, no disabled canvas above): what
  /// a player's press needs to reach it.
  bool acceptsInput() const;
};

}  // namespace engine
