#pragma once
// The free-coin lock's time left on a text: "MM:SS" while locked (300 s reads 05:00), empty
// while the offer is open. Its caption, when given, shows with the time and hides with it.

#include <string>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/object.hpp"

namespace missions {

class Enable_Time_Lbl : public engine::Component {
 public:
  /// Says what the time counts down to ("Free again in"); shown only while the time is.
  engine::Ref<engine::GameObject> Caption_Obj;

  void onFrame() override;

  /// The label for `seconds` left.
  static std::string format(float seconds);
};

}  // namespace missions
