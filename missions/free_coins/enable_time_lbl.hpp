#pragma once
// The free-coin lock's time left on a text: "MM:SS" while locked (300 s reads 05:00), empty
// while the offer is open.

#include <string>

#include "engine/component.hpp"

namespace missions {

class Enable_Time_Lbl : public engine::Component {
 public:
  void onFrame() override;

  /// The label for `seconds` left.
  static std::string format(float seconds);
};

}  // namespace missions
