#pragma once
// What the texture scrollers share: the main texture's offset set to the time since the level
// started times a speed per axis.

#include <glm/glm.hpp>

#include "engine/object.hpp"

namespace engine {
class Component;
class Renderer;
}  // namespace engine

namespace missions {

/// Sets "_MainTex"'s offset of `renderer` (else the component's own renderer) to time x speed.
void scrollMainTexture(engine::Component& self, engine::Ref<engine::Renderer>& renderer, glm::vec2 speed);

}  // namespace missions
