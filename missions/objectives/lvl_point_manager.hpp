#pragma once
// The level's parking chain and taxi fare: opens the parking zones one after the other, chooses
// the passenger, walks it to the car on a pick-up and from the drop point to its target on a
// drop. Reached through the world's live instance (find).

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class LVL_POINT_Manager : public engine::Component {
 public:
  /// The parking zones in the order they open.
  std::vector<engine::Ref<engine::GameObject>> Parking_Obj;
  engine::Ref<engine::GameObject> Passenger_Char;
  std::vector<engine::Ref<engine::GameObject>> All_Character;
  /// The passenger walks to the car.
  bool Pickup_Passanger = false;
  /// The passenger walks from the drop point to its target.
  bool Drop_Passanger = false;
  /// Sign shown while the passenger walks; may be empty.
  engine::Ref<engine::GameObject> Waiting_Obj;
  /// Where the passenger is placed when let out, and where it then walks (tagged "DROP_TARGET").
  std::vector<engine::Ref<engine::GameObject>> Drop_POS;
  std::vector<engine::Ref<engine::GameObject>> Drop_Traget_POS;

  /// Walking speed of the passenger, units per second.
  static constexpr float kWalkSpeed = 1.4f;

  /// The live point manager of the world, or null.
  static LVL_POINT_Manager* find(engine::World& world);
  /// The zone open now, and the drop point in use (class-wide).
  static int& Park_Index(engine::World& world);
  static int& DROP_Index(engine::World& world);

  void onStart() override;
  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;

  /// Retires the open zone and opens the next, when there is one.
  void ParkComplete();
  /// Lets the passenger out at the drop point.
  void Passenger_Drop_START();
  void Passenger_Pickup_Done();
  void Passenger_Drop_Done();
  void Passenger_Pickup_START() { Pickup_Passanger = true; }

  /// The open zone, or null once the chain is through.
  engine::GameObject* openZone();
};

}  // namespace missions
