#pragma once
// A one-line text entry. The placeholder label shows while the text is empty.

#include <string>

#include "engine/object.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine {

class InputField : public Selectable {
 public:
  /// Runs with the text after every change.
  UiEvent<std::string> onValueChanged;
  /// Runs with the text when editing ends (the player confirms or leaves the field).
  UiEvent<std::string> onEndEdit;
  /// The label that shows the typed text, and the one shown while it is empty.
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  /// Most characters kept (UTF-8 code points); 0 for no limit.
  int characterLimit = 0;

  const std::string& text() const { return text_; }
  /// Replaces the text (cut to characterLimit); onValueChanged runs when it changes.
  void setText(std::string text);
  void setTextWithoutNotify(std::string text);

  /// A player types `text` over the field's content and confirms: onValueChanged (when it
  /// changed) then onEndEdit. False when the field does not accept input.
  bool userType(std::string text);

  void onCreate() override;

 private:
  void showText();
  std::string text_;
};

}  // namespace engine
