/*
 * Tracks playback as a small state machine driven by frame time. The public calls go through
 * forTree to playSelf, stopSelf or a small lambda on each system. While playing, onFrame advances
 * elapsed_, from which isPlaying, isEmitting and time are worked out; while stopped, it runs
 * fadeRemaining_ down. A paused system moves neither.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

template <class F>
void ParticleSystem::forTree(bool withChildren, const F& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  // Inactive children are included: their state is set now and shows when they activate.
  for (ParticleSystem* ps : gameObject().getComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::play(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& ps) { ps.playSelf(); });
}
void ParticleSystem::stop(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& ps) { ps.stopSelf(); });
}
void ParticleSystem::pause(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& ps) {
    // isPlaying is tested as well because state_ still says Playing until onFrame notices the end.
    if (ps.state_ == ParticleState::Playing && ps.isPlaying()) ps.state_ = ParticleState::Paused;
  });
}
void ParticleSystem::clear(bool withChildren) {
  forTree(withChildren, [](ParticleSystem& ps) { ps.fadeRemaining_ = 0; });
}

void ParticleSystem::emit(int count) { emitted_ += std::max(0, count); }

void ParticleSystem::playSelf() {
  if (state_ == ParticleState::Paused) {
    state_ = ParticleState::Playing;
    return;
  }
  if (isPlaying()) return;
  state_ = ParticleState::Playing;
  elapsed_ = 0;
  fadeRemaining_ = 0;
  ++plays_;
}

void ParticleSystem::stopSelf() {
  // A second stop must not refill the fade that is already running down.
  if (state_ == ParticleState::Stopped) return;
  state_ = ParticleState::Stopped;
  fadeRemaining_ = std::max(0.0f, startLifetime);
}

bool ParticleSystem::isPlaying() const {
  if (state_ != ParticleState::Playing) return false;
  // With duration 5 and startLifetime 5, a non-looping system emits until 5 s and plays until 10
  // s.
  return loop || elapsed_ < static_cast<double>(duration) + std::max(0.0f, startLifetime);
}

bool ParticleSystem::isEmitting() const {
  return isPlaying() && emissionEnabled && (loop || elapsed_ < duration);
}

bool ParticleSystem::isAlive() const { return isPlaying() || isPaused() || fadeRemaining_ > 0; }

float ParticleSystem::time() const {
  // Also keeps a zero divisor away from fmod, which would give NaN.
  if (duration <= 0) return 0;
  // At 12 s with duration 5, a looping system reads 2 and a non-looping one 5.
  const double t =
      loop ? std::fmod(elapsed_, static_cast<double>(duration)) : std::min<double>(elapsed_, duration);
  return static_cast<float>(t);
}

void ParticleSystem::onEnable() {
  if (playOnAwake) {
    // Forces a fresh start: from Paused, playSelf would only resume.
    state_ = ParticleState::Stopped;
    playSelf();
  }
}

void ParticleSystem::onDisable() {
  // An inactive effect shows nothing; it starts over when its object comes back.
  state_ = ParticleState::Stopped;
  fadeRemaining_ = 0;
}

void ParticleSystem::onFrame() {
  const double dt = static_cast<double>(world().time().deltaTime()) * simulationSpeed;
  if (state_ == ParticleState::Playing) {
    elapsed_ += dt;
    // No fade is set here, as the playing time already included the last particles' lives.
    if (!isPlaying()) state_ = ParticleState::Stopped;
  } else if (state_ == ParticleState::Stopped && fadeRemaining_ > 0) {
    fadeRemaining_ = std::max(0.0, fadeRemaining_ - dt);
  }
}

void ParticleSystem::registerOperations(Operations& ops) {
  ops.addCall<ParticleSystem>("Play", [](ParticleSystem& ps) { ps.play(); });
  ops.addCall<ParticleSystem>("Stop", [](ParticleSystem& ps) { ps.stop(); });
  ops.addCall<ParticleSystem>("Pause", [](ParticleSystem& ps) { ps.pause(); });
  ops.addCall<ParticleSystem>("Clear", [](ParticleSystem& ps) { ps.clear(); });
}

}  // namespace engine
