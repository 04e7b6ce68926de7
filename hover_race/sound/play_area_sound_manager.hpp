#pragma once
// The race scene's companion of the sound hub: silences the menu music, starts a race track and
// holds the race references other components need (health gauge, countdown text).

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace hover_race {

class PlayAreaSoundManager : public engine::Component {
 public:
  /// The hub's object, found by its name "SoundManager".
  engine::Ref<engine::GameObject> soundManager;
  /// The race's health gauge (scene).
  engine::Ref<engine::Image> healthImage;
  /// The race's countdown text (scene).
  engine::Ref<engine::Text> go;

  void onCreate() override;
};

}  // namespace hover_race
