/*
 * Runs the click handlers only while the button accepts input.
 */
#include "engine/ui/button.hpp"

namespace engine {

bool Button::click() {
  if (!acceptsInput()) return false;
  onClick.invoke();
  return true;
}

}  // namespace engine
