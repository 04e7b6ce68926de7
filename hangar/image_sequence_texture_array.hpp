#pragma once
// Plays the pictures of the resource folder "icone2" on the object's picture, one about every
// 0.04 seconds, looping. The folders are scene content, held per world in TextureFolders.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/render/texture.hpp"

namespace engine {
class World;
}

namespace hangar {

/// The app's resource folders of textures, by folder name, in the order the engine returns them.
struct TextureFolders {
  std::map<std::string, std::vector<engine::Texture>, std::less<>> folders;
};
/// The textures of one folder; empty for an unknown one.
std::vector<engine::Texture> loadTextureFolder(engine::World& world, std::string_view folder);
void addTextureFolder(engine::World& world, std::string folder, std::vector<engine::Texture> textures);

class ImageSequenceTextureArray : public engine::Component {
 public:
  static constexpr std::string_view kFolder = "icone2";
  static constexpr float kFrameSeconds = 0.04f;

  std::vector<engine::Texture> textures;
  int frameCounter = 0;

  void onStart() override;
  void onFrame() override;

 private:
  engine::Sequence PlayLoop();
};

}  // namespace hangar
