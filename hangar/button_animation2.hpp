#pragma once
// A button's hover swap: the pointer over it shows rightObj instead of inObj, plays the career's
// button sound 0 and pushes the title back (local z -20).

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace hangar {

class ButtonAnimation2 : public engine::Component {
 public:
  static constexpr float kTitleHoverZ = -20;
  engine::Ref<engine::GameObject> inObj, rightObj, title;

  void onStart() override;
  void onPointerEnter() override;
  void onPointerExit() override;

 private:
  void setTitleZ(float z);
};

}  // namespace hangar
