#include "missions/obstacles/ground_scale.hpp"

#include "engine/game_object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/world.hpp"

namespace missions {

namespace {
struct GroundScaleState {
  float ScrollSpeed = GroundScale::kDefaultScrollSpeed;
};
}  // namespace

float& groundScrollSpeed(engine::World& world) { return world.global<GroundScaleState>().ScrollSpeed; }

void GroundScale::onFrame() {
  // A zero divider would make the offset infinite; such a ground stands still.
  if (m_scrollDivider != 0)
    m_offset -= world().time().deltaTime() * (groundScrollSpeed(world()) / m_scrollDivider);
  if (auto* renderer = gameObject().getComponent<engine::Renderer>())
    renderer->material().setMainTextureOffset({0, m_offset});
}

}  // namespace missions
