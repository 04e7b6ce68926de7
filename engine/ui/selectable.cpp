/*
 * Decides whether a widget takes player input, testing its own flag first.
 */
#include "engine/ui/selectable.hpp"

#include "engine/ui/ui_system.hpp"

namespace engine {

bool Selectable::acceptsInput() const { return interactable && UiSystem::isShown(*this); }

}  // namespace engine
