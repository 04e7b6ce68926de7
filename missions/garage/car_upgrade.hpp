#pragma once
// The garage (`CAR_UPGRADE`, on the car-select and partner-select panels of the missions menu):
// browse the three cars, buy cars 2 and 3, engine, speed and brake steps, colours, rims and
// stickers, drive types, the driving assists and nitro; choose the control scheme and partner;
// take free coins. Every choice and purchase is stored at once in PrefStore. Dialogs are the
// menu's (Splash on "Main Camera", skipped when absent); sounds are the Sound_Manager's.

#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/texture.hpp"
#include "missions/missions_keys.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace missions {

class CAR_UPGRADE : public engine::Component {
 public:
  static constexpr int kCar2Price = 3500;
  static constexpr int kCar3Price = 5000;
  static constexpr int kAwdPrice = 1450;
  static constexpr int kRwdPrice = 750;
  static constexpr int kTcsPrice = 1150;
  static constexpr int kEspPrice = 1850;
  static constexpr int kMaxSteps = 10;
  static constexpr int kColourCount = 5;  // colours browsed
  static constexpr int kRimCount = 6;
  static constexpr int kStickerCount = 6;
  static constexpr int kFirstRunDone = 100;
  static constexpr int kDefaultControl = 3;

  // Prices (scene content).
  std::vector<int> Color_Buy_Val{200, 300, 400, 500, 600, 700};
  std::vector<int> Wheel_Rim_Buy_Val{300, 400, 500, 600, 700, 800};
  std::vector<int> Sticker_Buy_Val{250, 350, 450, 550, 650, 750};
  float Engine_Val = 500;
  float Speed_Val = 400;
  float Brake_Val = 300;
  int Nitro_Price = 1000;

  /// The tuning ranges the first run writes when absent (each value starts at its minimum).
  struct Range {
    std::string_view quantity;
    int min;
    int max;
  };
  static constexpr Range kRanges[] = {
      {keys::ENGINE, 1500, 3000}, {keys::SPEED, 120, 220}, {keys::BRAKE, 1500, 3000}};

  // Scene references.
  std::vector<engine::Ref<engine::GameObject>> All_Car;
  engine::Ref<engine::Text> Coin_TXT;
  engine::Ref<engine::Text> Coin_TXT2;
  /// Says what the last upgrade press did: the coins taken, the coins short, or the part at its top.
  engine::Ref<engine::Text> Upgrade_TXT;
  engine::Ref<engine::Image> Control_BT;
  std::vector<engine::Sprite> Control_IMG;
  engine::Ref<engine::Button> FreeCoin_BT;
  std::vector<engine::Ref<engine::Image>> Color_BOX;
  std::vector<engine::Sprite> CAR_1_IMG, CAR_2_IMG, CAR_3_IMG;
  std::vector<engine::Ref<engine::GameObject>> Color_Selected;
  std::vector<engine::Ref<engine::Text>> Color_BUY_TXT_Value;
  std::vector<engine::Ref<engine::GameObject>> ColorPrice_Value;
  std::vector<engine::Ref<engine::GameObject>> COLOR_OBJ;
  std::vector<engine::Ref<engine::GameObject>> Modify_ON_OFF;  // garage view, customisation view
  engine::Ref<engine::Text> CarPrice_TXT;
  /// Captions that say, for the car shown, what each item costs or, once owned, whether it is
  /// the one on: the drive types, the assists, nitro, and the rims and stickers by item number.
  struct ItemLabels {
    engine::Ref<engine::Text> awd, fwd, rwd, abs, tcs, esp, nitro;
    std::vector<engine::Ref<engine::Text>> rims, stickers;
  };
  ItemLabels Item_TXT;
  engine::Ref<engine::GameObject> CarBuy_Obj;
  engine::Ref<engine::GameObject> BT_NEXT;
  engine::Ref<engine::GameObject> Modify_BT;
  /// The arrow's mover; enabled while the shown car can be driven.
  engine::Ref<engine::Component> NEXT_Arrow;
  engine::Ref<engine::Image> Car_Detail_IMG;
  std::vector<engine::Sprite> Car_Detail_Texture;

  // Per component.
  int Buy_Index = 0;
  int CLR_INDEX = 1;
  int RIM_INDEX = 1;
  int STR_INDEX = 1;
  int Car_Price = 0;

  void onStart() override;
  void onFrame() override;
  /// What the caption of each item button says now (see `Item_TXT`).
  void showItemLabels(int n);
  void registerOperations(engine::Operations& ops) override;

  void BT_CAR_Next();
  void BT_CAR_Prev();
  void BT_Partner_Next();
  void BT_Partner_Prev();
  void BT_BUYCAR_Confirm_Check();
  void BT_BUYCAR();
  void BT_Upgrade_Engine();
  void BT_Upgrade_Speed();
  void BT_Upgrade_Brake();
  void BT_Modify_Open();
  void BT_Modify_Close();
  void Modify_BT_1();
  void Modify_BT_2();
  void Modify_BT_3();
  void BT_Color_Buy_Select(int m);
  void BT_WheelRim_Buy_Select(int m);
  void BT_Sticker_Buy_Select(int m);
  void BT_Modify_BUY_YES();
  void BT_Color_NEXT();
  void BT_Color_PREV();
  void BT_RIM_NEXT();
  void BT_RIM_PREV();
  void BT_STICKER_NEXT();
  void BT_STICKER_PREV();
  void BT_DRIVE_AWD();
  void BT_DRIVE_FWD();
  void BT_DRIVE_RWD();
  void BT_SS_ABS();
  void BT_SS_TCS();
  void BT_SS_ESP();
  void BT_NITRO_BUY();
  void Controll_Click();
  void BT_FreeCoin();

  /// Stores control scheme k and shows its icon.
  void applyControl(int k);
  /// The car shown (the class-wide CAR_INDEX).
  int carIndex() const;

 private:
  // A customisation kind: its ownership and choice keys and its price list.
  struct Kind {
    std::string_view owned;
    std::string_view chosen;
    const std::vector<int>* prices;
    int* browse;
    int count;
  };
  Kind kind(int modifyIndex);
  void firstRun();
  /// `part` names the upgrade in what the garage says about it.
  void upgrade(std::string_view quantity, std::string_view part, float price);
  void offer(int modifyIndex, int m);
  void browse(int modifyIndex, int step);
  /// A drive type or assist of the shown car: true when it is already owned; otherwise it is
  /// bought when the coins cover the price (buy sound) or the not-enough dialog opens, and false.
  bool buy(std::string_view ownedKey, int price);
  int gold() const;
  void pay(int coins);
  void notEnough();
  void showFrame(int n);
};

}  // namespace missions
