/*
 * Exposes the waypoint's passed mark as an operation called by name.
 */
#include "hover_race/race_order/way_point_value.hpp"

namespace hover_race {

void WayPointValue::registerOperations(engine::Operations& ops) {
  ops.add("valueChnage", &WayPointValue::valueChnage);
}

}  // namespace hover_race
