#pragma once
// The level controller of a missions level ("PlayArea_Final"): it sets up the timer, the hit
// allowance, sound and the nitro button, counts the time down, shows the heads-up texts, notices
// completion and failure through the level state the objectives and obstacles raise, pays the
// reward, and handles pause, restart, home, next level, continue after failure, double reward,
// the rate prompt, the mode and sound switches, the suspension setting and the horn.
//
// Time limits of the level controller, the one in force (the scene builds Level_Manager first,
// so this start writes last): 80, 90, 100, 120, 140, 160, 170, 180, 190, 200 s for levels 1 to
// 10, 90 s for any other number.

#include <array>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/texture.hpp"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace missions {

class PlayArea : public engine::Component {
 public:
  // --- shown time -----------------------------------------------------------------------------
  /// Remaining time split for display (whole minutes, seconds within the minute).
  float minutes = 0;
  float seconds = 0;
  /// Seconds played, and split for display.
  float timeCount = 0;
  float C_minutes = 0;
  float C_seconds = 0;
  /// Continues after failure left.
  int Video_limit = 2;

  // --- scene content --------------------------------------------------------------------------
  engine::Ref<engine::GameObject> LVL_Complete_Can, LVL_Failed_Can, Pause_Can, RateUS_Can;
  engine::Ref<engine::Text> LVL_NO_TXT, Time_TXT, LVLComp_Time_TXT, LVLFail_Time_TXT, LVLComp_TotalCoin_TXT,
      LVLComp_Track_TXT;
  engine::Ref<engine::Button> DoubleCash_BT, WatchVideo_BT, Nitro_BT;
  /// Raise, lower, middle.
  std::array<engine::Ref<engine::Button>, 3> Suspencen_BT;
  engine::Ref<engine::Image> Mode_Type;
  std::array<engine::Sprite, 2> Mode_Img;
  engine::Ref<engine::Image> Sound, Music;
  engine::Sprite Sound_ON, Sound_OFF, Music_ON, Music_OFF;

  /// The level controller's time limit of a level, seconds.
  static float timeLimit(int level);
  /// Suspension distances of the three suspension buttons (metres).
  static constexpr float kSuspUp = 0.5f;
  static constexpr float kSuspDown = 0.15f;
  static constexpr float kSuspMiddle = 0.3f;
  /// Seconds the time left is raised to by a continue when 30 s or less were left.
  static constexpr float kContinueSeconds = 60;

  void onStart() override;
  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;

  // --- buttons --------------------------------------------------------------------------------
  void BT_Pause();
  void BT_Resume();
  void BT_Restart();
  void BT_Home();
  void BT_Next();
  void BT_RateUS_YES();
  void BT_RateUS_Later();
  void BT_RateUS_Never();
  void BT_Mode_Change();
  void Sound_BT();
  void Music_BT();
  void BT_DoubleCash();
  void Watch_Video_Continue_Car();
  void BT_Susp_Up() { suspension(0, kSuspUp); }
  void BT_Susp_Down() { suspension(1, kSuspDown); }
  void BT_Susp_Middle() { suspension(2, kSuspMiddle); }
  void BT_CarHorn();

  /// "MM:SS" of a time in seconds: whole minutes and whole seconds (a fraction is cut off, so
  /// 59.7 s reads "00:59", never "00:60").
  static std::string clockText(float totalSeconds);

  /// The completion or failure sequence has started (the level ended at least once).
  bool ended() const { return ended_; }

 private:
  engine::Sequence completion();
  engine::Sequence failure();
  void suspension(int pressed, float distance);
  void silenceMusic();
  void loadLoading();

  bool ended_ = false;
};

}  // namespace missions
