#pragma once
// The paint shop's car picker: which of the four display cars is on show and how its body looks
// (the saved colour and texture of its record in the career menu's copy of the save). It keeps
// no record of its own.
//
// Whatever shows car n binds the body renderer and the painter to car n first, so a texture or
// colour chosen next always lands on the car on show and in that car's record.

#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/texture.hpp"
#include "engine/world.hpp"

namespace engine {
class GameObject;
class Renderer;
class Text;
}  // namespace engine

namespace paint_shop {

class TexMatManager : public engine::Component {
 public:
  static constexpr int kCarCount = 4;
  static constexpr std::string_view kTweenId = "car";

  std::vector<engine::Ref<engine::GameObject>> offroadCars;     // display cars 0 to 3
  std::vector<engine::Ref<engine::GameObject>> TextureMainObj;  // their paintable bodies
  std::vector<engine::Texture> car1, car2, car3, car4;          // body textures of each car, 0 to 3
  engine::Ref<engine::Text> numberOfCar;
  engine::Ref<engine::GameObject> next, back;
  engine::Ref<engine::GameObject> carSelectBack;  // shown only for a purchased car
  engine::Template particle;                      // tap effect

  int counter = 0;                         // car on show, 0 to 3
  engine::Ref<engine::Renderer> renderer;  // body renderer of that car

  void onCreate() override;
  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;

  /// Arrows: the next (true) or previous (false) car, held within 0 to 3.
  void ChangeCar(bool forward);
  /// The career menu: show car n (a level fixes the car). Out of range: logged, nothing changes.
  void ChangeCar(int n);
  /// First frame: show the saved car.
  void GetTextureFromJSON(int car);
  void DecalDefaultTexture();
  /// Applies car c's saved look (colour, texture) and binds the renderer and painter to it.
  void getDefaultTexture(int car);
  void carOffWhenUpdateOrDecal(bool show);
  void CarSelectToBackAd();
  void HideBannerAd();

  /// The four textures of car c (empty outside 0 to 3).
  const std::vector<engine::Texture>& texturesOf(int car) const;
  /// The body renderer of car c, or null.
  engine::Renderer* bodyOf(int car) const;

 private:
  void showOnly(int car);
  void showNumberAndArrows();
  /// Steps shared by both ChangeCar forms once `counter` is set and the car shown.
  void afterCarShown();

  bool firstFrameDone_ = false;
};

}  // namespace paint_shop
