#pragma once
// A sound player on an object. It plays one clip at a time (a new play cuts the old one);
// one-shots overlap each other and the main clip. Playback lasts the clip's length / |pitch| in
// real time, so it runs on through time scale 0; looping plays until stopped. Every play and
// one-shot is recorded by the AudioSystem with its effective volume.

#include "engine/audio/audio_clip.hpp"
#include "engine/component.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClip clip;
  /// 0..1 (values outside are clamped when played).
  float volume = 1;
  /// Speed factor; a negative pitch plays backwards over the same length.
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  /// Unaffected by the listener volume (music that the master volume must not scale).
  bool ignoreListenerVolume = false;
  /// Plays `clip` whenever the object becomes active. Off unless scene content sets it.
  bool playOnAwake = false;

  /// Starts `clip` from its beginning, cutting whatever this source was playing. Logged and
  /// ignored on a disabled source or without a clip.
  void play();
  void stop();
  /// Holds the main clip where it is; unPause resumes it.
  void pause();
  void unPause();
  /// Plays a clip over whatever runs, at volume × volumeScale; stop() does not cut it short in
  /// the record, and isPlaying() does not count it.
  void playOneShot(const AudioClip& oneShot, float volumeScale = 1);

  /// The main clip is playing: from play() until its length / |pitch| of real time has passed,
  /// or until stopped when looping. False while paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  /// Real seconds into the main clip.
  float time() const;
  /// volume × scale × the listener volume (unless ignoreListenerVolume), 0 when muted.
  float effectiveVolume(float scale = 1) const;

  void onEnable() override;
  void onDisable() override;
  void registerOperations(Operations& ops) override;

 private:
  double now() const;
  double playLength() const;

  bool started_ = false;  // play() ran and stop() has not
  bool paused_ = false;
  double startedAt_ = 0;  // real time the clip started (moved forward by pauses)
  double pausedAt_ = 0;
};

}  // namespace engine
