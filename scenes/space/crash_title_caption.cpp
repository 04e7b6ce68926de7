/*
 * Copies the words listed for the title's current picture to the message, taking the first match
 * and writing only on change.
 */
#include "scenes/space/crash_title_caption.hpp"

#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"

namespace scenes::space {

void CrashTitleCaption::onEnable() { onFrame(); }

void CrashTitleCaption::onFrame() {
  if (!title || !message) return;
  for (const Title& t : titles)
    if (t.picture == title->texture.name) {
      if (message->text != t.words) message->text = t.words;
      return;
    }
}

}  // namespace scenes::space
