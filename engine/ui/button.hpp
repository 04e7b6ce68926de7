#pragma once
// A push button. Its click handlers run in order when a click reaches it.

#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class Button : public Selectable {
 public:
  UiEvent<> onClick;

  /// A player's click: runs onClick when the button accepts input; false (nothing runs) when it
  /// is not interactable, disabled or hidden.
  bool click();
};

}  // namespace engine
