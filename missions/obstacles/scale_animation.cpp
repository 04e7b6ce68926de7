/*
 * Pulses an object's scale: a sequence flips `Scaling`, and the frame step eases toward the size
 * it selects. A start is accepted only while `Start_Stop` is set, so repeated starts cannot stack
 * pulses.
 */
#include "missions/obstacles/scale_animation.hpp"

#include "engine/transform.hpp"

namespace missions {

namespace {
constexpr const char* kPulse = "Pulse";
}

void Scale_Animation::registerOperations(engine::Operations& ops) {
  ops.add("Scale_Ani_Start", &Scale_Animation::Scale_Ani_Start);
  ops.add("Scale_Ani_Stop", &Scale_Animation::Scale_Ani_Stop);
}

void Scale_Animation::onStart() {
  // The flag is false by default, and `Scale_Ani_Start` would return at once without this.
  Start_Stop = true;
  Scale_Ani_Start();
}

void Scale_Animation::Scale_Ani_Start() {
  if (!Start_Stop) return;
  Start_Stop = false;
  startSequence(kPulse, pulse());
}

void Scale_Animation::Scale_Ani_Stop() {
  Start_Stop = true;
  // A pulse cut off in its growing half would otherwise keep easing toward 1.2.
  Scaling = false;
  stopSequence(kPulse);
}

void Scale_Animation::onDisable() {
  Scaling = false;
  Start_Stop = true;  // the sequences stop with the component; a later start pulses again
}

engine::Sequence Scale_Animation::pulse() {
  while (true) {
    Scaling = true;
    co_await engine::wait(kHalfPeriod);
    Scaling = false;
    co_await engine::wait(kHalfPeriod);
  }
}

void Scale_Animation::onFrame() {
  const float target = Scaling ? kPulseScale : 1.0f;
  const float s = transform().localScale().x;
  // From 1 toward 1.2, the first frame adds 0.2 x 0.05 = 0.01.
  const float next = s + (target - s) * kWeight;
  transform().setLocalScale({next, next, next});
}

}  // namespace missions
