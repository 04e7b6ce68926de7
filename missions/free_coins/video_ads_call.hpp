#pragma once
// The free-coin buttons: a press asks for a video ("WATCH_VIDEO_CALL" = 1); when a watched video
// is reported ("VIDEO_COMPLETE_CHECK" = 1) with a request pending it pays 500 coins and locks the
// offer through the "SOUND" object's Counter. The buttons are pressable, and the video icon
// animates, exactly while the offer is open.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Animation;
class Button;
}  // namespace engine

namespace missions {

class Video_ADS_Call : public engine::Component {
 public:
  static constexpr int kReward = 500;

  engine::Ref<engine::Button> FreeCoin_BT;
  engine::Ref<engine::Button> FreeCoin_BT2;
  engine::Ref<engine::Animation> Video_IMG;

  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;

  /// Click and "WATCH_VIDEO_CALL" = 1; the scene's button also asks the video to show.
  void Video_To_FreeCoin();

  /// Pays out a reported video if one was asked for (the every-frame step).
  static void handOut(engine::World& world);
  /// The offer is open ("FREECOIN_ENABLE_TIME" <= 0).
  static bool offerOpen(engine::World& world);
};

}  // namespace missions
