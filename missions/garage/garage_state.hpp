#pragma once
// The garage's indices shared by every garage component of the app run (they survive scene
// changes; the garage start refreshes the car and partner from PrefStore).

namespace missions {

struct GarageState {
  int CAR_INDEX = 1;      // car shown, 1 to 3
  int PARTNER_INDEX = 1;  // 1 to 3
  int MODIFY_INDEX = 1;   // customisation tab: 1 colours, 2 rims, 3 stickers
};

inline constexpr int kCarCount = 3;
inline constexpr int kPartnerCount = 3;

/// "SELECTED_CAR_INDEX" as the missions game may use it: a value outside 1 to 3 (the career's
/// paint shop writes up to 4) reads as the nearest car.
inline int clampCar(int index) { return index < 1 ? 1 : index > kCarCount ? kCarCount : index; }

}  // namespace missions
