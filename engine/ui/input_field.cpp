/*
 * Keeps the stored text and the two labels in step: a new text is cut to the limit, stored and
 * shown, and only then announced. Typing by a player takes the same path after an input check.
 */
#include "engine/ui/input_field.hpp"

namespace engine {

namespace {
// Cuts UTF-8 text after `limit` code points; 0 keeps it whole.
std::string cut(std::string text, int limit) {
  if (limit <= 0) return text;
  int points = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a code point and are not counted. With limit 2, "héy"
    // stops at the y, byte 3, and keeps both bytes of é.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && points++ == limit) {
      text.resize(i);
      break;
    }
  }
  return text;
}
}  // namespace

void InputField::onCreate() { showText(); }

void InputField::showText() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Text* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::setText(std::string text) {
  text = cut(std::move(text), characterLimit);
  if (text == text_) return;
  text_ = std::move(text);
  showText();
  onValueChanged.invoke(text_);
}

void InputField::setTextWithoutNotify(std::string text) {
  text_ = cut(std::move(text), characterLimit);
  showText();
}

bool InputField::userType(std::string text) {
  if (!acceptsInput()) return false;
  setText(std::move(text));
  // Runs even when the text did not change, and passes the stored text after the cut.
  onEndEdit.invoke(text_);
  return true;
}

}  // namespace engine
