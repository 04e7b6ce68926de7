#pragma once
// Says in words what the crash / out-of-time panel's title picture shows, on the panel's
// message: "Time up" when the race clock ran out, the crash or the lost place otherwise. The race
// picks the title by its picture; the picture has no pixels of its own here.

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

namespace scenes::space {

class CrashTitleCaption : public engine::Component {
 public:
  struct Title {
    std::string picture;
    std::string words;
  };
  engine::Ref<engine::RawImage> title;
  engine::Ref<engine::Text> message;
  /// The words for each title picture; a picture not listed leaves the message as it is.
  std::vector<Title> titles;

  void onEnable() override;
  void onFrame() override;
};

}  // namespace scenes::space
