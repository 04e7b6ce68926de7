#pragma once
// The missions loading screen ("Loading"): loads the level scene, or the menu when the level
// asked to go home ("CHK_HOME" = 1), in the background while its bar counts 0 to 99; the new
// scene opens once the count reaches 99 and the load has finished.

#include <memory>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Slider;
struct AsyncOperation;
}  // namespace engine

namespace missions {

class Loading_Script : public engine::Component {
 public:
  /// Steps before the loaded scene may open.
  static constexpr float kFullCount = 99;
  /// Game seconds between steps (at least one frame).
  static constexpr float kStepSeconds = 0.003f;

  engine::Ref<engine::Slider> Loading_Slider;
  /// Steps counted so far.
  float counter = 0;

  void onStart() override;
  void onFrame() override;

  /// The pending load (null before the scene starts).
  const std::shared_ptr<engine::AsyncOperation>& operation() const { return async_; }

 private:
  engine::Sequence progress();

  std::shared_ptr<engine::AsyncOperation> async_;
};

}  // namespace missions
