#pragma once
// The missions menu ("Splash", on "Main Camera"): title, car-select and partner-select panels,
// the settings, quit, not-enough-coins and buy dialogs, the sound and music switches, the ten
// level buttons with their locks, and the share, rate and more-games buttons. Its start writes
// the game's first-run defaults. Every sound goes through the "SOUND" object's Sound_Manager and
// is skipped when that object is absent.

#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/texture.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace missions {

class Splash : public engine::Component {
 public:
  /// The object the garage finds the menu on.
  static constexpr std::string_view kObjectName = "Main Camera";
  static constexpr int kLevelCount = 10;
  static constexpr int kFirstRunGold = 500;
  static constexpr int kFirstRunDone = 100;

  // Panels.
  engine::Ref<engine::GameObject> Splash_Obj;
  engine::Ref<engine::GameObject> CarSelect_Obj;
  engine::Ref<engine::GameObject> PartnerSelect_Obj;
  engine::Ref<engine::GameObject> Quit_Obj;
  engine::Ref<engine::GameObject> NotEnough_Obj;
  engine::Ref<engine::GameObject> Setting_Obj;
  engine::Ref<engine::GameObject> BuyConfirm_Obj;
  engine::Ref<engine::GameObject> Car_Buy_Conform;

  // Switch icons (title panel and settings dialog) and their textures.
  engine::Ref<engine::Image> Sound;
  engine::Ref<engine::Image> Sound2;
  engine::Ref<engine::Image> Music;
  engine::Ref<engine::Image> Music2;
  engine::Sprite Sound_ON, Sound_OFF, Sound_ON2, Sound_OFF2;
  engine::Sprite Music_ON, Music_OFF, Music_ON2, Music_OFF2;

  /// Element i is level i+1; Lock_Obj[i] is its lock overlay.
  std::vector<engine::Ref<engine::Button>> LVL_BTN;
  std::vector<engine::Ref<engine::GameObject>> Lock_Obj;

  /// The menu on "Main Camera", or null.
  static Splash* find(engine::World& world);

  void onStart() override;
  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;

  void BT_Play_Click();
  void BT_CarSelect_Back();
  void BT_CarSelect_NEXT();
  void BT_PartnerSelect_Back();
  /// Stores "LVL_NO" = n and goes on as BT_Play; a level still locked is refused.
  void BT_Level(int n);
  void BT_Play();
  void Sound_BT();
  void Music_BT();
  void BT_Setting();
  void BT_Setting_Close();
  void BT_Quit();
  void BT_Quit_YES();
  void BT_Quit_NO();
  void BT_NotEnough_Open();
  void BT_NotEnough_Close();
  void BT_Buy_Dialog_Open();
  void BT_Buy_Dialog_Close();
  void BT_CAR_Buy_Confirm_Dialog();
  /// Click, car purchase dialog off (its yes and no buttons end here).
  void BT_CAR_Buy_Dialog_Close();
  void BT_RateUS();
  void BT_MoreGame();
  void BT_Share();
  void BT_ButtonClick_Sound();

  /// Icons, "CAR_SOUND" and the menu music from the switches.
  void applySwitchState();
  /// Level buttons and locks from "LVL_COMPLETED".
  void applyLevelLocks();

 private:
  void showSoundIcons(bool on);
  void showMusicIcons(bool on);
};

}  // namespace missions
