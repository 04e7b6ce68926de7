#pragma once
// A reward car on show at the end of a won race: it paints its body with the texture won.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/texture.hpp"

namespace engine {
class Renderer;
}

namespace car_race {

class CarReward : public engine::Component {
 public:
  engine::Ref<engine::Renderer> body;
  /// The car's paint textures, by texture index.
  std::vector<engine::Texture> textures;

  /// Paints texture `index`; an index outside the list changes nothing (logged).
  void ShowTexture(int index);
  /// Paints the last texture of the list.
  void ShowLastTexture();
};

}  // namespace car_race
