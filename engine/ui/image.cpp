/*
 * Keeps the fill amount in range, testing NaN before the clamp.
 */
#include "engine/ui/image.hpp"

#include <cmath>

#include "engine/math.hpp"

namespace engine {

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : clamp01(amount); }

}  // namespace engine
