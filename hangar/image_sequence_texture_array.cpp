#include "hangar/image_sequence_texture_array.hpp"

#include "engine/ui/raw_image.hpp"
#include "engine/world.hpp"

namespace hangar {

std::vector<engine::Texture> loadTextureFolder(engine::World& world, std::string_view folder) {
  const auto& folders = world.global<TextureFolders>().folders;
  const auto it = folders.find(folder);
  return it == folders.end() ? std::vector<engine::Texture>{} : it->second;
}

void addTextureFolder(engine::World& world, std::string folder, std::vector<engine::Texture> textures) {
  world.global<TextureFolders>().folders[std::move(folder)] = std::move(textures);
}

void ImageSequenceTextureArray::onStart() { textures = loadTextureFolder(world(), kFolder); }

void ImageSequenceTextureArray::onFrame() {
  // An empty folder leaves the picture as it is (and no modulo by zero).
  if (textures.empty()) return;
  if (frameCounter < 0 || frameCounter >= static_cast<int>(textures.size())) frameCounter = 0;
  if (auto* image = gameObject().getComponent<engine::RawImage>())
    image->texture = textures[static_cast<std::size_t>(frameCounter)];
  // A wait started every frame whose first end stops the others is one wait at a time.
  if (!isRunningSequence("PlayLoop")) startSequence("PlayLoop", PlayLoop());
}

engine::Sequence ImageSequenceTextureArray::PlayLoop() {
  co_await engine::wait(kFrameSeconds);
  if (!textures.empty()) frameCounter = (frameCounter + 1) % static_cast<int>(textures.size());
}

}  // namespace hangar
