/*
 * Picks one material by the selected car's stored choice and sets it once, at creation.
 */
#include "missions/garage/texture_change.hpp"

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/renderer.hpp"
#include "engine/world.hpp"
#include "missions/garage/garage_state.hpp"
#include "missions/missions_keys.hpp"

namespace missions {

void Texture_Change::onCreate() {
  std::string_view suffix;
  // When several flags are set, the first in this order wins: Color, Sticker, Wheel_Rim.
  if (Color)
    suffix = keys::COLOR;
  else if (Sticker)
    suffix = keys::STICKER;
  else if (Wheel_Rim)
    suffix = keys::WHEEL;
  else
    return;
  const int car = clampCar(world().prefs().getInt(keys::SELECTED_CAR_INDEX));
  const int v = world().prefs().getInt(keys::carKey(car, suffix));
  // A stored 0 and a stored 1 both give element 0, and 4 gives element 3; a negative value fails
  // the check below.
  const int i = v == 0 ? 0 : v - 1;
  auto* renderer = gameObject().getComponent<engine::Renderer>();
  if (!renderer || i < 0 || i >= static_cast<int>(Car_Color.size())) return;
  renderer->setSharedMaterial(POS, Car_Color[static_cast<std::size_t>(i)]);
}

}  // namespace missions
