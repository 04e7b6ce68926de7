#pragma once
// Object templates of the career race scenes: the four player cars ("Career Car 1" to
// "Career Car 4"), the opponents' cars ("Opponent 1" to "Opponent 5"), the career's sound manager
// ("CareerSoundManager", made by a race scene when the app starts there) and the pooled hit effect ("Hit
// Effect").

#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace scenes::career {

inline constexpr std::string_view kSoundManagerTemplate = "CareerSoundManager";
inline constexpr std::string_view kHitEffectTemplate = "Hit Effect";
/// "Career Car " + n, n = 1..4 (career car index + 1).
std::string playerCarTemplate(int carIndex);
/// "Opponent " + n, n = 1..kOpponentTemplates: the opponents' physics cars with their AI driver.
inline constexpr int kOpponentTemplates = 5;
std::string opponentCarTemplate(int number);

void registerCareerTemplates(engine::World& world);

}  // namespace scenes::career
