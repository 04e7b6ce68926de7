#pragma once
// A particle effect's playback state. The headless build simulates no particles; it keeps what
// the games set and read (playing, paused, lifetimes) and advances in game time (scaled by
// `simulationSpeed`). A non-looping system plays `duration` seconds and counts as playing until
// its last particles have lived `startLifetime` more.

#include "engine/component.hpp"
#include "engine/render/color.hpp"

namespace engine {

enum class ParticleState { Stopped, Playing, Paused };

class ParticleSystem : public Component {
 public:
  /// Seconds each particle lives.
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::white;
  /// Seconds of one emission cycle.
  float duration = 5;
  bool loop = true;
  /// Starts playing whenever the object becomes active (effects made from templates rely on it).
  bool playOnAwake = true;
  /// Particles per second while emitting.
  float emissionRate = 10;
  bool emissionEnabled = true;
  float simulationSpeed = 1;
  int maxParticles = 1000;

  /// Starts (or resumes from pause); a system already playing carries on. With children, every
  /// particle system below this object does the same.
  void play(bool withChildren = true);
  /// Stops emitting; particles already out fade over their lifetime (see isAlive).
  void stop(bool withChildren = true);
  void pause(bool withChildren = true);
  /// Removes the particles out (isAlive turns false when stopped).
  void clear(bool withChildren = true);
  /// Emits `count` particles at once, playing or not.
  void emit(int count);

  bool isPlaying() const;
  bool isPaused() const { return state_ == ParticleState::Paused; }
  bool isStopped() const { return !isPlaying() && !isPaused(); }
  bool isEmitting() const;
  /// Particles remain on screen: playing, paused, or stopped less than startLifetime ago.
  bool isAlive() const;
  ParticleState state() const { return state_; }
  /// Seconds into the current cycle.
  float time() const;
  /// Particles emitted by emit() since creation.
  int emittedCount() const { return emitted_; }
  /// Times play() started the system from a stop.
  int playCount() const { return plays_; }

  void onEnable() override;
  void onDisable() override;
  void onFrame() override;
  void registerOperations(Operations& ops) override;

 private:
  template <class F>
  void forTree(bool withChildren, const F& fn);
  void playSelf();
  void stopSelf();

  ParticleState state_ = ParticleState::Stopped;
  double elapsed_ = 0;        // game seconds played since the last start
  double fadeRemaining_ = 0;  // game seconds of particles still alive after a stop
  int emitted_ = 0;
  int plays_ = 0;
};

}  // namespace engine
