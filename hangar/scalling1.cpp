/*
 * Eases the x scale and copies it to all axes. It turns round at 1.2 and 1.05 because a lerp only
 * creeps towards 1.3 and 1.0.
 */
#include "hangar/scalling1.hpp"

#include "engine/math.hpp"
#include "engine/transform.hpp"

namespace hangar {

void Scalling1::onFrame() {
  const float target = Scaling ? 1.3f : 1.0f;
  const float s = engine::lerp(transform().localScale().x, target, Speed);
  transform().setLocalScale({s, s, s});
  if (Scaling && s >= 1.2f)
    Scaling = false;
  else if (!Scaling && s <= 1.05f)
    Scaling = true;
}

}  // namespace hangar
