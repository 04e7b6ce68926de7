/*
 * Builds a scene from a tagged main camera, one canvas and a separate overlay object. The canvas
 * carries a title, a fill bar, a percent label and an icon played from a set of pictures. The
 * overlay holds the splash and a progress component that is given references to the splash, the
 * bar and the label, so those must exist before it is wired.
 */
#include "scenes/space/loading_scene.hpp"

#include "core/tags.hpp"
#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hangar/image_sequence_texture_array.hpp"
#include "hangar/loading_progress.hpp"
#include "hangar/splash_loading.hpp"
#include "scenes/common/scene_kit.hpp"

namespace scenes::space {

void buildLoadingScene(engine::World& world) {
  engine::GameObject& camera = world.createObject("Main Camera");
  camera.setTag(core::tags::MainCamera);
  camera.addComponent<engine::Camera>();

  engine::Canvas& canvas = uiCanvas(world, "LoadingCanvas", nullptr, 0);
  engine::GameObject& root = canvas.gameObject();
  uiText(world, "LoadingTitle", &root, "Returning to the hangar", {{0, 120}, {1000, 100}}, 48);
  engine::Image& bar = uiImage(world, "LoadingBar", &root, "Bar", {{0, -40}, {900, 40}});
  // A filled image shows only the share set by its fill amount, so 0 starts the bar empty, in line
  // with the label's 0%.
  bar.type = engine::ImageType::Filled;
  bar.fillMethod = engine::FillMethod::Horizontal;
  bar.setFillAmount(0);
  engine::Text& percent = uiText(world, "LoadingText", &root, "Loading 0%", {{0, -110}, {400, 60}}, 32);
  // The spinning icon of the loading screen plays the "icone2" pictures.
  if (hangar::loadTextureFolder(world, hangar::ImageSequenceTextureArray::kFolder).empty()) {
    // Runs only when the world has no pictures for that folder, so ones already there are kept.
    // The loop makes eight entries, icone2/0 to icone2/7.
    std::vector<engine::Texture> icons;
    for (int i = 0; i < 8; ++i) icons.push_back({"icone2/" + std::to_string(i), 128, 128});
    hangar::addTextureFolder(world, std::string(hangar::ImageSequenceTextureArray::kFolder),
                             std::move(icons));
  }
  uiRawImage(world, "LoadingIcon", &root, "icone2/0", {{0, -220}, {128, 128}})
      .gameObject()
      .addComponent<hangar::ImageSequenceTextureArray>();

  engine::GameObject& overlay = world.createObject("SplashLoading");
  auto& splash = overlay.addComponent<hangar::SplashLoading>();
  splash.fadeOutTexture = engine::Texture{"Black", 4, 4};
  splash.drawColor = engine::Color{0, 0, 0, 1};
  auto& progress = overlay.addComponent<hangar::LoadingProgress>();
  progress.splash = engine::Ref(&splash);
  progress.bar = engine::Ref(&bar);
  progress.percentText = engine::Ref(&percent);
}

}  // namespace scenes::space
