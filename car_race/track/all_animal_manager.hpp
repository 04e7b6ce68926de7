#pragma once
// The track's crocodiles: the player's car entering a trigger tagged "croc" sets them all running.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace car_race {

class AnimalManager;

class AllAnimalManager : public engine::Component {
 public:
  std::vector<engine::Ref<AnimalManager>> crocs;

  void RunCrocs();

  void onCreate() override;
  void onDestroy() override;

  static constexpr const char* kCrocTag = "croc";
};

}  // namespace car_race
