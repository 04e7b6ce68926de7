/*
 * Maps a level index to a car, a texture or a place suffix, and makes a career record fit for the
 * race to index. recordProblem judges list lengths and the selected level and changes nothing,
 * while mendTextures corrects bad values in the record it is given. fallbackRecord builds a fresh
 * record from the career defaults.
 */
#include "car_race/race_control/level_rules.hpp"

#include <fmt/format.h>

#include "career/save/career_defaults.hpp"

namespace car_race {

std::optional<int> playerCarForLevel(int level) {
  if (level < 0 || level > kLastLevel) return std::nullopt;
  // Integer division groups the levels by four: level 3 gives 0, level 4 gives 1 and level 14
  // gives 3, so the last car has three levels.
  return level / 4;
}

std::optional<int> rewardCarForLevel(int level) {
  if (level < 0 || level > kLastLevel) return std::nullopt;
  if (level <= 2) return 0;
  if (level <= 6) return 1;
  if (level <= 10) return 2;
  return 3;
}

std::optional<int> wonTexture(const career::GameData& data, int level) {
  // Answered before the list is read, which is why recordProblem accepts a textureWin list one
  // entry shorter than the others.
  if (level == kLastLevel) return 3;
  const std::optional<int> texture = entry(data.levels.textureWin, level);
  if (!texture || *texture < 0 || *texture > 3) return std::nullopt;
  return texture;
}

std::string placeSuffix(int rank) {
  switch (rank) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

std::string recordProblem(const career::GameData& data) {
  const career::Levels& l = data.levels;
  constexpr auto kLevels = static_cast<std::size_t>(career::kLevelCount);
  auto shortList = [](std::size_t size) { return size < kLevels; };
  if (data.spec.size() < static_cast<std::size_t>(kCarCount))
    return fmt::format("it has {} cars, not {}", data.spec.size(), kCarCount);
  if (shortList(l.levels.size()) || shortList(l.stars.size()) || shortList(l.racePosition.size()) ||
      shortList(l.difficulty.size()) || shortList(l.laps.size()) || shortList(l.RaceType.size()) ||
      shortList(l.Map.size()) || shortList(l.win_Top.size()) || shortList(l.win_Nitro.size()) ||
      shortList(l.timeInSec.size()) || l.textureWin.size() < kLevels - 1)
    return "its level lists are shorter than the fifteen levels";
  if (l.SelectedMap < 0 || l.SelectedMap > kLastLevel)
    return fmt::format("its selected level {} is not a level", l.SelectedMap);
  return {};
}

std::vector<std::string> mendTextures(career::GameData& data) {
  std::vector<std::string> mended;
  for (career::Specification& car : data.spec) {
    if (car.selectedTex >= 0 && car.selectedTex <= 3) continue;
    // The line is built before the reset so that it reports the old index: a car with texture 5 is
    // listed with 5, then holds 0.
    mended.push_back(fmt::format("car \"{}\" has texture {}, not 0 to 3; it reads as texture 0", car.carName,
                                 car.selectedTex));
    car.selectedTex = 0;
  }
  return mended;
}

career::GameData fallbackRecord() {
  career::GameData data;
  data.levels = career::defaultLevels();
  data.spec = career::defaultCars(career::Color{1, 1, 1, 1});
  data.Sound = true;
  data.Music = true;
  return data;
}

}  // namespace car_race
