#pragma once
// An on/off switch. Listeners get the new state once per change.

#include "engine/object.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class Toggle : public Selectable {
 public:
  UiEvent<bool> onValueChanged;
  /// The check mark: enabled exactly while the toggle is on.
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  /// Sets the state; listeners run when it changes.
  void setIsOn(bool on);
  /// Sets the state silently (scene set-up that must not trigger handlers).
  void setIsOnWithoutNotify(bool on);

  /// A player's tap: flips the state when the toggle accepts input.
  bool click();
  /// A player's tap that leaves the toggle in `on` (a no-op when it already is); false when the
  /// toggle does not accept input.
  bool userSet(bool on);

  void onCreate() override;

 private:
  void showState();
  bool isOn_ = true;
};

}  // namespace engine
