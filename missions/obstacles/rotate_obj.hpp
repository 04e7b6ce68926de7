#pragma once
// Scenery spinners. `Rotate_OBJ` turns about z and `Rotate_OBJ_X` about x by `Value` a frame
// (minus `Value` when `right`), only at time scale 1; `Rotation_Obj` turns about y by `value`
// a frame always.

#include "engine/component.hpp"

namespace missions {

class Rotate_OBJ : public engine::Component {
 public:
  bool Left = true;
  bool right = false;
  float Value = 0.1f;

  void onFrame() override;
};

class Rotate_OBJ_X : public engine::Component {
 public:
  bool Left = true;
  bool right = false;
  float Value = 0.1f;

  void onFrame() override;
};

class Rotation_Obj : public engine::Component {
 public:
  float value = 0.3f;

  void onFrame() override;
};

}  // namespace missions
