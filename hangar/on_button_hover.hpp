#pragma once
// A button's hover shine: the pointer over it plays the career's button sound 0 and turns on
// the object's shine effect; leaving turns it off.

#include "engine/component.hpp"

namespace hangar {

class onButtonHover : public engine::Component {
 public:
  void onPointerEnter() override;
  void onPointerExit() override;
};

}  // namespace hangar
