/*
 * Answers visibility by passing the graphic to UiSystem's own check.
 */
#include "engine/ui/graphic.hpp"

#include "engine/ui/ui_system.hpp"

namespace engine {

bool Graphic::isShown() const { return UiSystem::isShown(*this); }

}  // namespace engine
