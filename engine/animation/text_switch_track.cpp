/*
 * Blends the clips active at the timeline's time into one text element each late frame, holding a
 * snapshot of the original until the timeline stops.
 */
#include "engine/animation/text_switch_track.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/timeline.hpp"
#include "engine/ui/text.hpp"

namespace engine {

float TextSwitchClip::weightAt(double t) const {
  if (t < start || t > start + duration) return 0;
  double w = 1;
  // The smaller ramp wins: with duration 1 and both eases 1, the weight peaks at 0.5.
  if (easeIn > 0) w = std::min(w, (t - start) / easeIn);
  if (easeOut > 0) w = std::min(w, (start + duration - t) / easeOut);
  return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

void TextSwitchTrack::evaluate(double t) {
  if (!text) return;
  float total = 0, heaviest = 0;
  const TextSwitchClip* top = nullptr;
  Color blend{0, 0, 0, 0};
  float size = 0;
  for (const TextSwitchClip& clip : clips) {
    const float w = clip.weightAt(t);
    if (w <= 0) continue;
    total += w;
    blend = blend + clip.color * w;
    size += static_cast<float>(clip.fontSize) * w;
    if (w > heaviest) heaviest = w, top = &clip;
  }
  // In a gap between clips the last blend stays; this also prevents division by a zero total.
  if (!top) return;
  if (!saved_) saved_ = Saved{text->text, text->color, text->fontSize};
  text->text = top->text;
  text->color = blend * (1 / total);
  // Sizes 10 at weight 1 and 20 at 0.5 give 20 / 1.5, rounded to 13.
  text->fontSize = static_cast<int>(std::lround(size / total));
}

void TextSwitchTrack::restore() {
  if (!saved_ || !text) return;
  text->text = saved_->text;
  text->color = saved_->color;
  text->fontSize = saved_->fontSize;
  // Later stopped frames then do nothing, and a replay takes a fresh snapshot.
  saved_.reset();
}

void TextSwitchTrack::onLateFrame() {
  if (!timeline) return;
  if (timeline->state() == TimelineState::Stopped) return restore();
  evaluate(timeline->time());
}

}  // namespace engine
