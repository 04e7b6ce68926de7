/*
 * Reveals a label's text one UTF-8 code point at a time: enabling moves the text into message,
 * blanks the label and starts a sequence that appends it back, then shows NextBT.
 */
#include "hangar/auto_type.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"

namespace hangar {

namespace {

// Bytes of the UTF-8 code point that starts with `lead`.
std::size_t codePointLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

void AutoType::onEnable() {
  if (NextBT) NextBT->setActive(false);
  auto* label = gameObject().getComponent<engine::Text>();
  message = label ? label->text : std::string();
  if (label) label->text.clear();
  startSequence("TypeText", TypeText());
}

engine::Sequence AutoType::TypeText() {
  for (std::size_t i = 0; i < message.size();) {
    // The lead byte keeps a multi-byte character whole; the min stops a text cut mid-character
    // from carrying i past the end.
    const std::size_t n =
        std::min(codePointLength(static_cast<unsigned char>(message[i])), message.size() - i);
    if (auto* label = gameObject().getComponent<engine::Text>()) label->text += message.substr(i, n);
    i += n;
    co_await engine::nextFrame();
    co_await engine::wait(letterPause * world().time().deltaTime());
  }
  if (NextBT) NextBT->setActive(true);
}

}  // namespace hangar
