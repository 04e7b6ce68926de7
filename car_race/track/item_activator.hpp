#pragma once
// Distance culling of trackside objects: once a second every registered item farther than
// `distanceFromPlayer` from the player's car has its renderer switched off (or, without one, its
// object deactivated), and nearer ones are switched back on, trees among them turned to face the
// player. Items register themselves (DisableIfFarAway) once the racing kit has spawned the player
// and called waitForPlayer. Items whose object is gone are collected first and dropped after the
// walk, so the list never changes while it is walked.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "kits/racing/race_listener.hpp"

namespace engine {
class GameObject;
}

namespace car_race {

struct ActivatorItem {
  engine::Ref<engine::GameObject> item;
};

class ItemActivator : public engine::Component, public kits::racing::RaceListener {
 public:
  /// Metres.
  int distanceFromPlayer = 150;
  engine::Ref<engine::GameObject> player;
  std::vector<ActivatorItem> activatorItems;
  std::vector<ActivatorItem> addList;
  bool canCheck = false;

  /// The kit has spawned the player: the queued items join and the checks begin.
  void waitForPlayer();
  /// One culling pass (normally once a second).
  void check();
  void queue(engine::GameObject& item);

  void racersSpawned() override;
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
};

}  // namespace car_race
