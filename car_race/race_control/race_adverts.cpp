/*
 * Runs a caller's action on the advertising facade, if the world has one, and turns whatever it
 * throws into a log line naming the action.
 */
#include "car_race/race_control/race_adverts.hpp"

#include <fmt/format.h>

#include <exception>

#include "engine/log.hpp"
#include "engine/world.hpp"
#include "services/ads_facade.hpp"

namespace car_race {

void callAdsFacade(const engine::World& world, std::string_view what,
                   const std::function<void(services::AdsFacade&)>& call) {
  services::AdsFacade* ads = world.instance<services::AdsFacade>();
  if (!ads) return;
  try {
    call(*ads);
  } catch (const std::exception& e) {
    // Standard exceptions add their own message; anything else thrown is logged by action name
    // alone.
    engine::logError(fmt::format("GameManagerPlayArea: {} failed: {}", what, e.what()));
  } catch (...) {
    engine::logError(fmt::format("GameManagerPlayArea: {} failed", what));
  }
}

}  // namespace car_race
