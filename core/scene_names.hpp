#pragma once
// Every scene name the games load or test, in one place. The names are the games' own where they
// give one; "Launcher", "Hangar" and "CareerMenu" are ours (the missions menu is "Splash").

#include <array>
#include <string>
#include <string_view>

namespace core::scene_names {

// The window's first scene, listing the three games (F1 returns to it).
inline constexpr std::string_view Launcher = "Launcher";

// Space game: the hangar menu, the race scenes, and the way back.
inline constexpr std::string_view Hangar = "Hangar";
inline constexpr std::string_view SpaceLoading = "loading";
inline constexpr std::array<std::string_view, 5> Planets = {"Marcury", "Venus", "Earth", "Mars", "Jupiter"};
/// A planet's race scene: the planet's name for its first level, the name + "1" for its second.
inline std::string spaceRaceScene(std::string_view planet, int level) {
  return std::string(planet) + (level == 2 ? "1" : "");
}

// Car career: the menu with the paint shop, the loading screen, and "Level1" to "Level15".
inline constexpr std::string_view CareerMenu = "CareerMenu";
inline constexpr std::string_view CareerLoading = "LoadingCar";
inline constexpr int CareerLevelCount = 15;
inline constexpr std::string_view CareerLevelPrefix = "Level";
/// "Level" + n, for n in 1..CareerLevelCount.
inline std::string careerLevel(int n) { return std::string(CareerLevelPrefix) + std::to_string(n); }

// Driving missions: the menu with the garage, the loading screen and the level scene.
inline constexpr std::string_view MissionsMenu = "Splash";
inline constexpr std::string_view MissionsLoading = "Loading";
inline constexpr std::string_view MissionsPlay = "PlayArea_Final";

}  // namespace core::scene_names
