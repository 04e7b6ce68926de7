/*
 * Matches the shown picture's name against the titles on enabling and then every frame; the first
 * match wins, and the text is written only when its words differ.
 */
#include "scenes/common/picture_caption.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"

namespace scenes {

void PictureCaption::onEnable() { onFrame(); }

void PictureCaption::onFrame() {
  if (!text || (!image && !rawImage)) return;
  const std::string& picture = image ? image->sprite.name : rawImage->texture.name;
  for (const Title& t : titles)
    if (t.picture == picture) {
      if (text->text != t.words) text->text = t.words;
      return;
    }
}

}  // namespace scenes
