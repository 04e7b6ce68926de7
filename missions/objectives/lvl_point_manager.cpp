/*
 * Drives the passenger by two flags, while the zones advance by a shared index. A parked zone
 * raises the pick-up flag or calls Passenger_Drop_START, then calls ParkComplete to open the next
 * zone. While a flag is up, onFrame turns the figure to its goal and walks it forward; nothing
 * here measures arrival. Taxi_Pickup reports the contact through the two Done methods, which lower
 * the flag and so end the walk.
 */
#include "missions/objectives/lvl_point_manager.hpp"

#include "engine/animation/animation.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "kits/vehicle/vehicle_builder.hpp"

namespace missions {

namespace {

// One per world, so zones and the passenger reach the manager without holding a reference to it.
struct PointManagerState {
  engine::Ref<LVL_POINT_Manager> instance;
  int Park_Index = 0;
  int DROP_Index = 0;
};

PointManagerState& shared(engine::World& world) { return world.global<PointManagerState>(); }

// Gives null for an index outside the list or an empty entry, which lets callers run past the end
// of the chain without a check of their own.
engine::GameObject* entry(std::vector<engine::Ref<engine::GameObject>>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

void showEntry(std::vector<engine::Ref<engine::GameObject>>& list, int index) {
  if (engine::GameObject* o = entry(list, index)) o->setActive(true);
}

// A figure turns toward a point about its up axis only, so it keeps walking on the ground.
void lookAtLevel(engine::Transform& walker, const engine::GameObject& target) {
  // Takes the walker's own height for the goal: a walker at height 0 and a target at 1.2 gives a
  // goal at height 0, so the figure does not tilt.
  engine::Vec3 at = target.transform().position();
  at.y = walker.position().y;
  // A goal at the walker's own position gives no direction to face, so the heading is kept.
  if (engine::distance(at, walker.position()) > 1e-3f) walker.lookAt(at);
}

}  // namespace

LVL_POINT_Manager* LVL_POINT_Manager::find(engine::World& world) { return shared(world).instance.get(); }
int& LVL_POINT_Manager::Park_Index(engine::World& world) { return shared(world).Park_Index; }
int& LVL_POINT_Manager::DROP_Index(engine::World& world) { return shared(world).DROP_Index; }

void LVL_POINT_Manager::registerOperations(engine::Operations& ops) {
  ops.add("ParkComplete", &LVL_POINT_Manager::ParkComplete);
  ops.add("Passenger_Drop_START", &LVL_POINT_Manager::Passenger_Drop_START);
  ops.add("Passenger_Pickup_Done", &LVL_POINT_Manager::Passenger_Pickup_Done);
  ops.add("Passenger_Drop_Done", &LVL_POINT_Manager::Passenger_Drop_Done);
  ops.add("Passenger_Pickup_START", &LVL_POINT_Manager::Passenger_Pickup_START);
}

void LVL_POINT_Manager::onStart() {
  engine::World& w = world();
  shared(w).instance = engine::Ref<LVL_POINT_Manager>(*this);
  // The indices outlive a single manager within the world, so each start sets them back to the
  // first entries.
  Park_Index(w) = 0;
  DROP_Index(w) = 0;
  Pickup_Passanger = false;
  Drop_Passanger = false;
  showEntry(Parking_Obj, 0);
  showEntry(Drop_POS, 0);
  showEntry(Drop_Traget_POS, 0);
  if (!All_Character.empty()) {
    // The upper bound must be exclusive, as the pick indexes the list directly: three figures
    // allow 0, 1 or 2. With an empty list, Passenger_Char stays as it was set.
    const int pick = w.random().range(0, static_cast<int>(All_Character.size()));
    Passenger_Char = All_Character[static_cast<std::size_t>(pick)];
    if (Passenger_Char) Passenger_Char->setActive(true);
  }
}

engine::GameObject* LVL_POINT_Manager::openZone() { return entry(Parking_Obj, Park_Index(world())); }

void LVL_POINT_Manager::ParkComplete() {
  int& index = Park_Index(world());
  if (engine::GameObject* zone = openZone()) {
    zone->setActive(false);
    world().destroy(*zone);
  }
  // Advances even when no zone was open. With two zones, the second call makes the index 2, where
  // entry finds nothing and the chain is through.
  ++index;
  showEntry(Parking_Obj, index);
}

void LVL_POINT_Manager::Passenger_Drop_START() {
  Drop_Passanger = true;
  if (!Passenger_Char) return;
  // Moved before it is shown, so the figure, hidden since the pick-up, does not appear at its old
  // place. Without a drop point it appears where it stands.
  if (engine::GameObject* drop = entry(Drop_POS, DROP_Index(world())))
    Passenger_Char->transform().setPosition(drop->transform().position());
  Passenger_Char->setActive(true);
}

void LVL_POINT_Manager::Passenger_Pickup_Done() {
  // The flag falls even without a figure, so the waiting sign goes off on the next frame.
  Pickup_Passanger = false;
  if (Passenger_Char) Passenger_Char->setActive(false);
}

void LVL_POINT_Manager::Passenger_Drop_Done() {
  Drop_Passanger = false;
  if (!Passenger_Char) return;
  if (engine::GameObject* player = world().findWithTag(kits::vehicle::kPlayerTag))
    Passenger_Char->transform().lookAt(player->transform());
  if (auto* clips = Passenger_Char->getComponent<engine::Animation>()) clips->play("idle");
}

void LVL_POINT_Manager::onFrame() {
  if (!Pickup_Passanger && !Drop_Passanger) {
    if (Waiting_Obj) Waiting_Obj->setActive(false);
    return;
  }
  if (Waiting_Obj) Waiting_Obj->setActive(true);
  if (!Passenger_Char) return;
  engine::Transform& walker = Passenger_Char->transform();
  // Pick-up wins if both flags are up. When no goal is found, the figure walks on in its last
  // heading.
  if (Pickup_Passanger) {
    if (engine::GameObject* car = world().findWithTag(kits::vehicle::kPositionTag)) lookAtLevel(walker, *car);
  } else if (engine::GameObject* target = entry(Drop_Traget_POS, DROP_Index(world()))) {
    lookAtLevel(walker, *target);
  }
  if (auto* clips = Passenger_Char->getComponent<engine::Animation>())
    if (!clips->isPlaying("walk")) clips->play("walk");
  // Moves along the figure's own forward axis, which the turn above has aimed. Scaling by frame
  // time keeps the pace steady: a 0.02 s frame gives 0.028 units.
  walker.translate(engine::Vec3(0, 0, kWalkSpeed * world().time().deltaTime()), engine::Space::Self);
}

}  // namespace missions
