#pragma once
// Sets a missions level up from "LVL_NO": shows the level's track, sets its own time limit and
// draws a base reward from its own table, and puts the level's sky on the scene.
//
// The level controller (PlayArea) starts after it in the level scene and sets the time limit
// in force; the reward drawn here is only shown, the completion draws the one paid.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/material.hpp"

namespace missions {

class Level_Manager : public engine::Component {
 public:
  /// One track per level, level n at element n - 1.
  std::vector<engine::Ref<engine::GameObject>> Lvl_Track;
  /// The two skies the levels alternate between.
  std::vector<engine::MaterialPtr> Sky;

  struct LevelSetup {
    float seconds;
    int coinMin;
    int coinMax;  // included
    int sky;
  };
  /// This component's table for levels 1 to 10.
  static const LevelSetup& setupOf(int level);

  void onStart() override;
};

}  // namespace missions
