/*
 * Plays one clip at a time by noting its start time and scaled length; nothing is advanced per
 * frame. Whether a clip is still running is worked out from the game clock when asked, so a
 * finished clip needs no event to end it.
 */
#include "engine/animation/animation.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

namespace {
// Game-clock slack so that a clip of n frames' length ends on the n-th frame.
constexpr double kClockSlack = 1e-6;
}  // namespace

double Animation::now() const { return world().time().timePrecise(); }

const AnimationClip* Animation::findClip(std::string_view clip) const {
  for (const AnimationClip& c : clips)
    if (c.name == clip) return &c;
  return nullptr;
}

// Clip names stay unique: a clip with a known name replaces the old one in its place, keeping the
// order that decides the fallback clip.
void Animation::addClip(AnimationClip clip) {
  for (AnimationClip& c : clips) {
    if (c.name == clip.name) {
      c = std::move(clip);
      return;
    }
  }
  clips.push_back(std::move(clip));
}

float Animation::clipLength(std::string_view clip) const {
  const AnimationClip* c = findClip(clip);
  return c ? c->length : 0.0f;
}

bool Animation::play() {
  if (!defaultClip.empty()) return play(defaultClip);
  if (clips.empty()) {
    logWarning(fmt::format("Animation on \"{}\" has no clip to play", gameObject().name()));
    return false;
  }
  return play(clips.front().name);
}

bool Animation::play(std::string_view clip) {
  const AnimationClip* c = findClip(clip);
  if (!c) {
    logWarning(fmt::format("Animation on \"{}\" has no clip \"{}\"", gameObject().name(), clip));
    return false;
  }
  current_ = c->name;
  playing_ = true;
  startedAt_ = now();
  // The sign of the speed is ignored: a 2 second clip at speed -4 lasts 0.5 seconds. Near zero the
  // length becomes infinite, which avoids dividing by zero and leaves the clip playing until
  // stopped. Speed is read only here, so a later change takes effect at the next play.
  const double rate = std::abs(static_cast<double>(speed));
  length_ = rate < 1e-9 ? std::numeric_limits<float>::infinity() : static_cast<float>(c->length / rate);
  loop_ = c->loop;
  return true;
}

void Animation::stop() { playing_ = false; }

void Animation::stop(std::string_view clip) {
  if (current_ == clip) playing_ = false;
}

bool Animation::isPlaying() const {
  if (!playing_) return false;
  // The playing flag stays set after a clip runs out; the clock comparison is what reports the
  // end.
  return loop_ || now() - startedAt_ + kClockSlack < length_;
}

bool Animation::isPlaying(std::string_view clip) const { return current_ == clip && isPlaying(); }

void Animation::onEnable() {
  // Checked first so that an object without clips does not log a warning each time it is enabled.
  if (playAutomatically && (!clips.empty() || !defaultClip.empty())) play();
}

void Animation::onDisable() { stop(); }

void Animation::registerOperations(Operations& ops) {
  ops.addCall<Animation, std::string>("Play", [](Animation& a, const std::string& clip) { a.play(clip); });
  ops.addCall<Animation>("Stop", [](Animation& a) { a.stop(); });
}

}  // namespace engine
