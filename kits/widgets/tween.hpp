#pragma once
// A scale tween that scripts and components restart by id ("car" on the paint shop's display
// cars). It eases the object's local scale from `from` to `to` over `duration` seconds of game
// time, once per restart; a tween that has finished holds `to`.

#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {
class GameObject;
}

namespace kits::widgets {

class Tween : public engine::Component {
 public:
  std::string id;
  engine::Vec3 from{0.9f, 0.9f, 0.9f};
  engine::Vec3 to{1, 1, 1};
  /// Seconds of game time; 0 jumps to `to` on the next frame.
  float duration = 0.3f;
  /// Runs once when the object is first created (before any restart).
  bool playOnStart = false;

  /// Starts over from `from`.
  void restart();
  bool playing() const { return playing_; }
  int restarts() const { return restarts_; }

  void onStart() override;
  void onFrame() override;

 private:
  void apply(float t);
  bool playing_ = false;
  float elapsed_ = 0;
  int restarts_ = 0;
};

/// Restarts every tween with `id` on `object` and below it (inactive ones included, so a car
/// about to be shown starts its tween); the number restarted.
int restartTween(engine::GameObject& object, std::string_view id);

}  // namespace kits::widgets
