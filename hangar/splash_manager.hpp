#pragma once
// The hangar: the space game's menu scene, one component for all of its screens.
//
//   home       home screen, settings switches, pilot name and notice, quit dialog
//   ships      browsing, buying and choosing one of four ships, free view, upgrades, repair
//   planets    planet list with locks and rewards, level choice with medals, the race start
//
// Buttons reach it through the three channels of hangar_channels.hpp. Balances and progress
// live only in PrefStore; the race and the hangar exchange everything through its keys. The
// sources are split by screen: splash_manager.cpp (start and home), splash_manager_ships.cpp,
// splash_manager_planets.cpp.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/texture.hpp"
#include "hover_race/sound/sound_ids.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class RawImage;
class Text;
class Toggle;
}  // namespace engine

namespace services {
class SceneFader;
}

namespace hangar {

using ObjectRef = engine::Ref<engine::GameObject>;

class SplashManager : public engine::Component {
 public:
  // Button sound ids of the hangar (played through the sound hub's BTSound).
  static constexpr int kClickSound = hover_race::id(hover_race::ButtonSound::Click);
  static constexpr int kPurchaseSound = hover_race::id(hover_race::ButtonSound::Purchase);
  static constexpr int kFreeViewSound = hover_race::id(hover_race::ButtonSound::FreeView);
  static constexpr int kFreeViewBackSound = hover_race::id(hover_race::ButtonSound::FreeViewBack);
  static constexpr int kLevelStartSound = hover_race::id(hover_race::ButtonSound::Launch);
  static constexpr int kShipChangeSound = hover_race::id(hover_race::ButtonSound::ShipChange);
  static constexpr int kUpgradeSound = hover_race::id(hover_race::ButtonSound::Upgrade);
  /// "Damage" + ship at or below this blocks the race.
  static constexpr int kDamagedAt = 30;
  /// Health of a ship when bought and after a repair.
  static constexpr int kFullHealth = 100;
  /// Upgrades a stat takes at most.
  static constexpr int kMaxUpgrades = 3;
  /// Seconds before the notice follows an accepted name.
  static constexpr float kNoticeDelay = 1;
  /// Seconds of the free-view transitions.
  static constexpr float kFreeViewDelay = 2;

  // --- home (scene) ---------------------------------------------------------------------------
  ObjectRef HomePage, Setting, quit, username, Notice;
  ObjectRef SpaceSelect, MainTain, LevelSelect, PlanetSelect;
  ObjectRef saturm, secondCam, road;
  ObjectRef baseSpaceShip;
  ObjectRef big_Touchpad, back_leftChange, back_rightChange;
  /// Sound and music switches: an image with a toggle on the same object.
  engine::Ref<engine::Image> SoundOnOff, MusicOnOff;
  engine::Texture onTex, offTex;
  /// Found at creation on the first child of `username`.
  engine::Ref<engine::InputField> userNameInput;
  /// Fades before the race scene loads; without one the scene loads at once.
  engine::Ref<services::SceneFader> sceneFader;

  // --- ships (scene) --------------------------------------------------------------------------
  /// "Ship-1" to "Ship-4"; the object names are the ship keys.
  std::vector<ObjectRef> spaceShips;
  std::vector<int> priceList;
  std::vector<engine::Sprite> spaceShipnameText;
  /// Select switch images: 0 not chosen, 1 chosen.
  std::vector<engine::Sprite> selectS;
  /// Not-enough pop-up images: 0 diamonds, 1 coins.
  std::vector<engine::Sprite> noEnought;
  /// Upgrade preview pop-ups, in the preview table's order; child 3 and 5 carry texts.
  std::vector<ObjectRef> aviatorUpgrade;
  engine::Ref<engine::Image> speedBack, handlingBack, AccelerationBack, ArmorBack, MachineGunBack;
  engine::Ref<engine::Image> UpgradespeedBack, UpgradehandlingBack, UpgradeAccelerationBack, UpgradeArmorBack,
      UpgradeMachineGunBack;
  ObjectRef priceBox;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Toggle> select_selected;
  engine::Ref<engine::Button> SpaceSelectCarrier;
  ObjectRef maintainbt, Upgradebt, playBt, leftArrow, rightArrow, video, bottomTransparent, aviator;
  ObjectRef confirmBuy, noEnoughtCoin, shipDamage, confirmUpgrade, upgradeMaxPopUp;
  ObjectRef allSpaceShip, spaceShipName, backBtFreeView;
  ObjectRef upgrade, mainTainVideo, bottomUpgrade, bottomMaintain, mainAreaMainTain;
  // Prices of the shop's services (ours: the hangar gives upgrades and repairs no price).
  /// Coins of a stat's first upgrade; the n-th costs n times as much.
  int upgradeBasePrice = 5000;
  /// Repair prices per missing percent of health.
  int repairCoinsPerPercent = 200;
  int repairDiamondsPerPercent = 2;
  /// Price of the pending upgrade, on the confirmation; health and repair prices of the ship
  /// on the maintenance page.
  engine::Ref<engine::Text> upgradePriceText, healthText, repairCoinsText, repairDiamondsText;

  // --- planets (scene) ------------------------------------------------------------------------
  std::vector<engine::Sprite> planetImage, planetTitle;
  engine::Ref<engine::Image> planetImageSet, nameOfPlanet;
  engine::Ref<engine::Text> circleText;
  std::vector<engine::Ref<engine::Text>> rewardPrize;
  /// Lock overlays of planets 1 to 4; each sits on its planet's button.
  std::vector<ObjectRef> lockedPlanet;
  ObjectRef lockedLevel;
  engine::Ref<engine::Button> Level2Button;
  std::vector<ObjectRef> level1Medals, level2Medals;
  ObjectRef level1Main, level2Main;
  std::vector<engine::Texture> levelMedals;

  // --- run time -------------------------------------------------------------------------------
  int shipChange = 0;
  ObjectRef currentShip;
  /// Six rewards per planet (first level 1st to 3rd, second level 1st to 3rd).
  std::vector<int> marcury, venus, earth, mars, jupiter;
  std::string currentPlenetName;

  // --- lifecycle ------------------------------------------------------------------------------
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;

  // --- home -----------------------------------------------------------------------------------
  void MethodListener(int value);
  void SettingBoolSound(std::string value);
  void UserNameInputGet();
  void NoticeShow();
  void QuitNo();
  void QuitYes();
  void PlaySound(int index);

  // --- ships ----------------------------------------------------------------------------------
  void spaceSelectMethodsListener(std::string value);
  void ChangeSpaceShip(int value);
  void SelectedShipNext(bool on);
  void UpgradeConfirm(int value);
  void okSpaceShipDamage();
  void MaxUpgradeHide();
  void ConfirmBuy();
  void ConfirmBuyAfter();
  void Maintain();
  void UpgradeSpaceShip(std::string stat);
  void CheckUpgrade(std::string stat);
  /// The upgrade step: "Ship-" + k + "-" + stat += 0.1 and its count += 1.
  void setUpgradeCalculate(std::string stat, int shipNumber);
  /// Shows the maximum pop-up once `count` is above 2 for a count key.
  void maxUpgradeCheck(int count, std::string_view key);
  /// The stat bars from the floats of the ship on show.
  void refreshStatBars();

  // --- planets --------------------------------------------------------------------------------
  void LevelSelectScreenListener(std::string value);
  /// Opens planets whose predecessor's second level is finished, then applies the locks.
  void UnlockedPlanet();
  /// Clears and refills the five reward lists.
  void fillRewardLists();

  // --- for tests and scripts ------------------------------------------------------------------
  /// Index of the ship on show, or -1.
  int currentShipIndex() const;
  /// The stat a confirmed upgrade would raise, while one is pending.
  std::optional<std::string> pendingUpgrade() const;

 private:
  struct PendingUpgrade {
    std::string stat;
    int shipIndex = 0;
    int price = 0;
  };

  // home
  void buttonSound(int index);
  // The sound and music switches as they stand: their images and the hub's two volumes.
  void applySoundSwitches();
  void firstStartGrant();
  void bankRaceEarnings();
  void startGame();
  void openCrashMaintenance();
  void goButton();
  engine::Sequence showNoticeLater();
  // ships
  std::string shipName(int index) const;
  bool isOwned(int index) const;
  void browsingLayout();
  void chosenLayout();
  void playPressed();
  void purchasePressed();
  void confirmPurchase();
  void showNotEnough(bool coins);
  void enterFreeView();
  void leaveFreeView();
  engine::Sequence freeViewArrowsLater();
  engine::Sequence freeViewBackLater();
  void openUpgradePage();
  void openMaintenancePage();
  void leaveUpgradeScreen();
  void showRepairPrices();
  void repairWithCoins();
  void repairWithDiamonds();
  void repairWithVideo();
  void repairShip();
  engine::Sequence upgradeWait();
  void finishUpgrade();
  int upgradePrice(int count) const;
  // planets
  void openPlanet(int i);
  void showMedals(int place, std::vector<ObjectRef>& placeholders, ObjectRef& medal);
  void chooseLevel(int level);
  void loadRace(const std::string& scene);
  const std::vector<int>* rewardsOf(int planet) const;

  bool subscribed_ = false;
  std::optional<PendingUpgrade> pendingUpgrade_;
};

}  // namespace hangar
