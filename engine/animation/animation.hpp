#pragma once
// Plays named clips one at a time, in game time (frozen at time scale 0). A clip plays for its
// length and then stops, unless it loops.

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"

namespace engine {

struct AnimationClip {
  std::string name;
  /// Seconds at speed 1.
  float length = 1;
  bool loop = false;
};

class Animation : public Component {
 public:
  std::vector<AnimationClip> clips;
  /// The clip play() without a name plays; empty for the first of `clips`.
  std::string defaultClip;
  /// Plays the default clip whenever the object becomes active.
  bool playAutomatically = false;
  float speed = 1;

  /// Plays the default clip; false when there is none.
  bool play();
  /// Plays a clip from its start, stopping the one before; an unknown name logs and returns
  /// false.
  bool play(std::string_view clip);
  /// play() with a blend in the frontend; the same headless.
  bool crossFade(std::string_view clip) { return play(clip); }
  void stop();
  void stop(std::string_view clip);

  bool isPlaying() const;
  bool isPlaying(std::string_view clip) const;
  /// The clip playing (or last played).
  const std::string& currentClip() const { return current_; }
  /// Seconds; 0 for an unknown clip.
  float clipLength(std::string_view clip) const;
  const AnimationClip* findClip(std::string_view clip) const;
  void addClip(AnimationClip clip);

  void onEnable() override;
  void onDisable() override;
  void registerOperations(Operations& ops) override;

 private:
  double now() const;
  std::string current_;
  bool playing_ = false;
  double startedAt_ = 0;  // game seconds
  float length_ = 0;
  bool loop_ = false;
};

}  // namespace engine
