/*
 * Chooses between two materials for one wheel from the selected car's stored drive type.
 */
#include "missions/garage/texture_change_wheel_drive.hpp"

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/renderer.hpp"
#include "engine/world.hpp"
#include "missions/garage/garage_state.hpp"
#include "missions/missions_keys.hpp"

namespace missions {

void Texture_Change_WheelDrive::apply() {
  const int car = clampCar(world().prefs().getInt(keys::SELECTED_CAR_INDEX));
  const int t = world().prefs().getInt(keys::carKey(car, keys::WHEEL_TYPE));
  // A wheel with neither front flag counts as a rear wheel, so RL and RR are not read here.
  const bool front = FL || FR;
  bool driven = false;
  if (t == 0 || t == 1)
    driven = true;
  else if (t == 2)
    driven = front;
  else if (t == 3)
    driven = !front;
  else
    return;
  const std::size_t i = driven ? 0 : 1;
  auto* renderer = gameObject().getComponent<engine::Renderer>();
  if (!renderer || i >= Car_Color.size()) return;
  // This runs every frame, so a slot that already holds the material is not written again; the
  // count check keeps the read in bounds.
  if (POS < renderer->materialCount() && renderer->sharedMaterials()[POS] == Car_Color[i]) return;
  renderer->setSharedMaterial(POS, Car_Color[i]);
}

}  // namespace missions
