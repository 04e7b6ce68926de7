/*
 * Derives a texture's offset directly from the scene clock.
 */
#include "missions/obstacles/texture_scroll.hpp"

#include "engine/game_object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/world.hpp"

namespace missions {

void scrollMainTexture(engine::Component& self, engine::Ref<engine::Renderer>& renderer, glm::vec2 speed) {
  engine::Renderer* target = renderer ? renderer.get() : self.gameObject().getComponent<engine::Renderer>();
  if (!target) return;
  // Nothing is added up between frames, so the frame rate does not change the speed: at 0.5 a
  // second the offset is 2 after 4 s.
  const float t = self.world().time().timeSinceSceneLoad();
  target->material().setTextureOffset("_MainTex", speed * t);
}

}  // namespace missions
