/*
 * Runs fades as sequences that redraw the image's alpha once per frame. Enabling the component and
 * both operations lead to startFade or startFadeAndLoadScene, which share one sequence name, so a
 * new request ends the previous one, including a scene load still waiting for its fade. The loops
 * in Fade lend their alpha by reference to SetColorImage, which draws it first and moves it
 * afterwards; a loop ends at the first value outside 0 to 1.
 */
#include "services/scene_fader.hpp"

#include <fmt/format.h>

#include <optional>

#include "engine/world.hpp"

namespace services {

void SceneFader::onEnable() { startFade(FadeDirection::Out); }

void SceneFader::registerOperations(engine::Operations& ops) {
  // Buttons pass the direction as its number (0 In, 1 Out).
  ops.addCall<SceneFader, int>("Fade", [](SceneFader& self, int direction) {
    // The check has to come before the cast: Fade compares only with Out, so an unchecked 7 would
    // run as In.
    if (direction != 0 && direction != 1) {
      self.world().log().warning(
          fmt::format("SceneFader: {} is not a fade direction (0 In, 1 Out)", direction));
      return;
    }
    self.startFade(static_cast<FadeDirection>(direction));
  });
  // One argument carries both: "DIRECTION SCENE", the direction as 0 / 1 or In / Out. A bare
  // scene name fades in, the usual darkening before a load.
  ops.addCall<SceneFader, std::string>("FadeAndLoadScene", [](SceneFader& self, const std::string& arg) {
    const auto space = arg.find(' ');
    if (space == std::string::npos) {
      self.startFadeAndLoadScene(FadeDirection::In, arg);
      return;
    }
    const std::string direction = arg.substr(0, space);
    // Skips a run of spaces, so "Out   Level2" yields "Level2". If nothing follows the spaces, the
    // scene is empty and is refused below.
    const auto start = arg.find_first_not_of(' ', space);
    const std::string scene = start == std::string::npos ? std::string() : arg.substr(start);
    std::optional<FadeDirection> parsed;
    if (direction == "0" || direction == "In") parsed = FadeDirection::In;
    if (direction == "1" || direction == "Out") parsed = FadeDirection::Out;
    if (!parsed || scene.empty()) {
      self.world().log().warning(
          fmt::format("SceneFader: \"{}\" is not a fade and a scene (\"In SCENE\", \"Out SCENE\", \"0 "
                      "SCENE\" or \"1 SCENE\")",
                      arg));
      return;
    }
    self.startFadeAndLoadScene(*parsed, scene);
  });
}

void SceneFader::startFade(FadeDirection fadeDirection) {
  stopSequence(kFadeSequence);
  startSequence(kFadeSequence, Fade(fadeDirection));
}

void SceneFader::startFadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad) {
  stopSequence(kFadeSequence);
  startSequence(kFadeSequence, FadeAndLoadScene(fadeDirection, std::move(sceneToLoad)));
}

engine::Sequence SceneFader::Fade(FadeDirection fadeDirection) {
  if (!fadeOutUIImage) world().log().warning("SceneFader: no fadeOutUIImage; the fade runs without an image");
  if (fadeSpeed <= 0)
    world().log().warning(
        fmt::format("SceneFader: fadeSpeed {} is not a duration; the fade is instant", fadeSpeed));
  if (fadeDirection == FadeDirection::Out) {
    float alpha = 1;
    // With fadeSpeed 0.8 and a frame time of 0.2, the steps draw 1, 0.75, 0.5, 0.25 and 0; the
    // next value, -0.25, ends the loop undrawn.
    while (alpha >= 0) {
      SetColorImage(alpha, fadeDirection);
      co_await engine::nextFrame();
    }
    // The last alpha drawn can still be slightly above 0, so hiding the image is what clears the
    // screen fully.
    if (fadeOutUIImage) fadeOutUIImage->setEnabled(false);
  } else {
    float alpha = 0;
    if (fadeOutUIImage) fadeOutUIImage->setEnabled(true);
    while (alpha <= 1) {
      SetColorImage(alpha, fadeDirection);
      co_await engine::nextFrame();
    }
    // The last step drew a value just under 1; the fade ends fully opaque.
    if (fadeOutUIImage) fadeOutUIImage->color = fadeOutUIImage->color.withAlpha(1);
  }
}

engine::Sequence SceneFader::FadeAndLoadScene(FadeDirection fadeDirection, std::string sceneToLoad) {
  // The fade spans many frames, so the scene name is taken by value and lives in the coroutine
  // until the load.
  co_await Fade(fadeDirection);
  world().loadScene(sceneToLoad);
}

void SceneFader::SetColorImage(float& alpha, FadeDirection fadeDirection) {
  if (fadeOutUIImage) fadeOutUIImage->color = fadeOutUIImage->color.withAlpha(alpha);
  const float frameTime = world().time().deltaTime();
  // A zero duration finishes at the first step that has time to spend.
  float change = 0;
  if (fadeSpeed > 0) {
    change = frameTime / fadeSpeed;
  } else if (frameTime > 0) {
    // 2 is more than the whole range: one step goes from 1 to -1 or from 0 to 2.
    change = 2;
  }
  alpha += fadeDirection == FadeDirection::Out ? -change : change;
}

}  // namespace services
