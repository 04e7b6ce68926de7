/*
 * Pulses the object's scale by closing a share of the gap each frame, reversing before the target
 * because easing may never quite reach it.
 */
#include "kits/widgets/scalling.hpp"

#include <algorithm>

#include "engine/transform.hpp"

namespace kits::widgets {

void Scalling::onFrame() {
  const float weight = std::clamp(Speed, 0.0f, 1.0f);
  const float target = Scaling ? 1.3f : 1.0f;
  const float x = transform().localScale().x;
  const float next = x + (target - x) * weight;
  transform().setLocalScale({next, next, next});
  if (!Scaling && next <= 1.05f)
    Scaling = true;
  else if (Scaling && next >= 1.2f)
    Scaling = false;
}

}  // namespace kits::widgets
