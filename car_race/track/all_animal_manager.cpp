/*
 * Shares one manager through the world and passes its run order to each listed crocodile, skipping
 * empty references in the list.
 */
#include "car_race/track/all_animal_manager.hpp"

#include "car_race/track/animal_manager.hpp"
#include "core/shared_instance.hpp"
#include "engine/world.hpp"

namespace car_race {

void AllAnimalManager::onCreate() { core::shareFirst(*this); }

void AllAnimalManager::onDestroy() { world().clearInstance(*this); }

void AllAnimalManager::RunCrocs() {
  for (const auto& croc : crocs)
    if (croc) croc->Run();
}

}  // namespace car_race
