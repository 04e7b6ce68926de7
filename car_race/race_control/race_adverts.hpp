#pragma once
// The race's calls into the advertising facade: skipped when there is no facade, and a failure
// raised inside it is logged and goes no further, so an advert can never end the race.

#include <functional>
#include <string_view>

namespace engine {
class World;
}
namespace services {
class AdsFacade;
}

namespace car_race {

void callAdsFacade(const engine::World& world, std::string_view what,
                   const std::function<void(services::AdsFacade&)>& call);

}  // namespace car_race
