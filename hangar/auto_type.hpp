#pragma once
// Types the object's text out one character at a time when enabled, then shows the next button.

#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace hangar {

class AutoType : public engine::Component {
 public:
  /// Frames' worth of pause per letter: the wait is letterPause × frame time seconds.
  float letterPause = 0.03f;
  engine::Ref<engine::GameObject> NextBT;
  std::string message;

  void onEnable() override;

 private:
  engine::Sequence TypeText();
};

}  // namespace hangar
