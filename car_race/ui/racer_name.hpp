#pragma once
// The floating name-and-rank label over a racer's car: its rank, name and distance to the player
// as 3D texts, refreshed once a second. On an opponent it is the car's label for the catch-up rule
// and is shown only for the racer one place ahead of the player and in front of it
// (OnlyRankAhead), or always (AlwaysDisplay, which also tells whether the racer is close behind
// the player: canSpeedUp).

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "kits/racing/racer_driver.hpp"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine
namespace kits::racing {
class RacerStatistics;
}

namespace car_race {

enum class DisplayMode { OnlyRankAhead, AlwaysDisplay };

class RacerName : public engine::Component, public kits::racing::RacerLabel {
 public:
  DisplayMode displayMode = DisplayMode::OnlyRankAhead;
  engine::Ref<engine::GameObject> target;
  engine::Ref<kits::racing::RacerStatistics> target_stats;
  engine::Ref<engine::TextMesh> racerPosition;
  engine::Ref<engine::TextMesh> racerName;
  engine::Ref<engine::TextMesh> racerDistance;
  engine::Vec3 positionOffset{0, 1.5f, 0.5f};
  float visibleDistance = 30;
  engine::Ref<engine::GameObject> player;
  bool canSpeedUp = false;

  /// Called by the racing kit after spawning: onto the racer, at the offset, facing its way.
  void Initialize(engine::GameObject& racer) override;
  /// The once-a-second refresh (public for tests).
  void refresh();

  void onStart() override;

 private:
  void writeTexts();
  void showChildren(bool shown);
};

}  // namespace car_race
