#pragma once
// The car career's menu controller and the single owner of the menu's copy of the career record:
// first-run set-up, device settings, coin balance, player name, settings toggles, level
// selection (handed to the racing kit), level locks, buying and upgrading the four cars,
// confirmation pop-ups, daily coins, the back key across the menu panels and the banner.
//
// The paint shop in the same scene reads and changes `data` through Instance.
//
// Every purchase and upgrade takes its price from the record (never from a label) and acts only
// on what is not owned yet, so a second confirmation cannot charge twice; upgrades stop at 3.
// Every list index taken from the record is range-checked: a record whose level lists are short
// is reported once and its levels are read from the defaults, read-only.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "career/pop_up_manager.hpp"
#include "career/save/career_save.hpp"
#include "career/save/game_data.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"

namespace engine {
class GameObject;
class InputField;
class ParticleSystem;
class Slider;
class Text;
class Toggle;
}  // namespace engine
namespace kits::racing {
class MenuController;
}

namespace career {

/// The car card: labels and bars.
struct CarData {
  std::vector<engine::Ref<engine::Text>> carDetails;
  std::vector<engine::Ref<engine::Slider>> carSlider;
};

/// The fifteen level buttons (child 2: lock mark; child 0 of child 3: race type label).
struct LevelObjects {
  std::vector<engine::Ref<engine::GameObject>> levelObj;
};

class CarGameManager : public engine::Component {
 public:
  static constexpr int kOpponents = 5;
  static constexpr int kMaxUpgrades = 3;
  static constexpr std::string_view kNameRefused = "Enter your Name Properly";
  // The notices of a career that is not being saved (shown in the pop-up).
  static constexpr std::string_view kNotSavedTitle = "NOT SAVED";
  static constexpr std::string_view kNotSavedText = "Your progress could not be saved: ";
  static constexpr std::string_view kReadOnlyTitle = "SETTINGS UNREADABLE";
  static constexpr std::string_view kReadOnlyText =
      "The game's settings cannot be read. Your career is shown as it was last saved; nothing you "
      "change is kept this time.";

  // Toggles, in the order of `settingToggles`.
  enum ToggleIndex { SoundToggle = 0, MusicToggle, TiltToggle, TouchToggle, PaintToggle, DecalToggle };

  // --- scene references ------------------------------------------------------------------------
  engine::Ref<engine::GameObject> popup, upgradePopup, upgradeBt, playrace, coinsPopUp, noEnoughCoins,
      touchpad, usernameObj, modifyCar, upgradeCar, playBtDecal, parentBuyCar;
  engine::Ref<engine::ParticleSystem> purchaseParticle;
  std::vector<engine::Ref<engine::Text>> moreGames;         // pop-up title, pop-up text
  std::vector<engine::Ref<engine::Toggle>> settingToggles;  // see ToggleIndex
  std::vector<engine::Sprite> toggle_on_off;                // 0/1 sound, 2/3 music, 4/5 tilt (on/off)
  std::vector<engine::Ref<engine::Text>> coinsText;         // every balance label
  std::vector<engine::Ref<engine::Text>> ugradeDetails;     // acceleration, top speed, handling, nitro
  std::vector<engine::Ref<engine::Slider>> upgradeSlider;   // same order
  engine::Ref<engine::Text> priceOfCar, updatePrice, totalstar, levelNumber, nameOfCar;
  CarData cardata1;
  LevelObjects lvlObj;
  engine::Ref<engine::InputField> userName;
  engine::Ref<engine::Text> placrHolder;
  /// Says why a name was refused, where the player sees it (the field's placeholder is hidden
  /// behind the typed text).
  engine::Ref<engine::Text> nameNotice;
  /// Shown in the upgrade panel in place of the price and button once a car has every upgrade.
  engine::Ref<engine::GameObject> upgradesDone;
  engine::Ref<engine::Text> handlingAlternative;
  /// The racing kit's menu; looked up in the scene when not set.
  engine::Ref<kits::racing::MenuController> menuController;

  // --- values ----------------------------------------------------------------------------------
  std::string carName;  // the car shown by the paint shop's picker
  int acceleration = 0;
  int topSpeed = 0;
  int nitro = 0;
  float handling = 0;
  GameData data;

  // --- engine hooks ----------------------------------------------------------------------------
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;

  // --- operations ------------------------------------------------------------------------------
  void SelectLevel(int value);
  void AddPayerCar();
  void CheckLockedUnlockedLevel();
  void Buying_Options();
  void ShowUpgrade();
  void LetsUpgrade();
  void PopUpManage(int kind);
  void SuccessResponse();
  void DailyRewardCoins(int amount);
  void UserNameFinal();
  void UserNameDefaultShow();
  void DefaultNameSet();
  void SoundCall(bool on);
  void MusicCall(bool on);
  void TiltCall(bool on);
  void TouchCall(bool on);
  void PaintCall(bool on);
  void DecalCall(bool on);
  void SaveData();
  void SetColor();
  void SaveCarColor();
  void ShowInterstialAdd();
  void Show_Hide_BannnerAd(bool show);
  void PlayButtonSound(int n);
  void BackKey();

  // --- record ----------------------------------------------------------------------------------
  void ReadJsonData();
  /// False when the file could not be written: logged, and the player is told in the pop-up.
  bool SaveJsonData();
  void CoinValueSet();
  std::string Encrypt(const std::string& balanceText) const;
  /// "" when the text does not decrypt.
  std::string Decrypt(const std::string& coinText) const;
  /// The balance, or nothing (logged) when the stored coins do not decrypt.
  std::optional<int> balance() const;

  /// The record's levels when whole, else the defaults (reported once).
  const Levels& levelsView();
  /// The first car named `name`, or null.
  Specification* carNamed(std::string_view name);
  /// Car i of the record, or null.
  Specification* carAt(int i);
  /// The car and texture that belong to level index i (nothing outside 0 to 14).
  static std::optional<std::pair<int, int>> carAndTextureOfLevel(int level);
  /// "<size=70>" v "</size> <color=\"red\">..." : the current and the upgraded value.
  static std::string upgradeLine(const std::string& now, const std::string& after);

  int selectedLevel() const { return selectedCarVal; }
  CareerSave save() const;

 private:
  ReadOutcome readRecord();
  void deviceSettings();
  void firstRun();
  void moveStaleFileAside();
  /// A store that could not be read or cannot keep the first-run marker: no first run, the
  /// file read as it is and refused every save for the run; the player is told.
  void holdCareerReadOnly();
  void showNotice(const std::string& title, const std::string& text);
  void setToggleSprite(int toggle, int sprite);
  void CheckForSoundStatus();
  void CheckForMusicStatus();
  void showNotEnough();
  void buyCar();
  /// Paint mode (stickers false) or sticker mode chosen on, or a click taking its toggle off.
  void choosePaintMode(bool stickers, bool on);
  void buyTexture();
  kits::racing::MenuController* kitMenu();
  engine::Color paintedCarColor() const;

  int selectedCarVal = 0;
  PopUpManager popUpManager;
  std::string path;
  int totalLevels = 15;
  bool shortRecordReported_ = false;
  std::optional<Levels> fallbackLevels_;
};

}  // namespace career
