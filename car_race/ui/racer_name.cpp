/*
 * Keeps a racer's floating label up to date. Initialize hangs the label on the racer and caches
 * the racer's object and statistics, onStart uses the tag of the topmost object above the label to
 * pick settings for an opponent or the player, and from then on refresh runs once a second. Each
 * refresh compares the racer with the player, then writes the texts and switches the label's
 * children or, in AlwaysDisplay, keeps canSpeedUp current.
 */
#include "car_race/ui/racer_name.hpp"

#include <fmt/format.h>

#include <cmath>

#include "car_race/opponents/enemy_manager.hpp"
#include "car_race/ui/race_ui.hpp"
#include "engine/game_object.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/racing/racing_tags.hpp"

namespace car_race {

namespace {
namespace tags = kits::racing::tags;
// On an opponent the label reaches much farther.
constexpr float kOpponentVisibleDistance = 500;
// AlwaysDisplay: canSpeedUp falls back this long after the racer leaves the player's tail.
constexpr float kSpeedUpHoldSeconds = 3;
constexpr const char* kBlueRankScenes[] = {"Level2",  "Level4",  "Level6", "Level8",
                                           "Level10", "Level12", "Level14"};
const engine::Color kBlue{0, 0, 1, 1};
}  // namespace

void RacerName::Initialize(engine::GameObject& racer) {
  transform().setParent(&racer.transform(), false);
  transform().setLocalPosition(positionOffset);
  transform().setLocalRotation(engine::kIdentity);
  target = engine::Ref<engine::GameObject>(&racer);
  target_stats =
      engine::Ref<kits::racing::RacerStatistics>(racer.getComponent<kits::racing::RacerStatistics>());
  if (engine::GameObject* p = world().findWithTag(tags::Player)) player = engine::Ref<engine::GameObject>(p);
  const std::string& scene = world().activeScene().name();
  for (const char* name : kBlueRankScenes)
    if (scene == name && racerPosition) racerPosition->color = kBlue;
}

// The label has to hang on its racer by now, because the root's tag decides: with neither tag,
// distance and colour stay as they were.
void RacerName::onStart() {
  engine::GameObject& root = transform().root().gameObject();
  if (root.compareTag(tags::Opponent)) {
    if (auto* enemy = root.getComponent<EnemyManager>())
      enemy->racerUI = engine::Ref<engine::GameObject>(&gameObject());
    visibleDistance = kOpponentVisibleDistance;
  } else if (root.compareTag(tags::Player)) {
    if (auto* ui = world().instance<RaceUI>(); ui && racerPosition)
      racerPosition->color = ui->racingUI.playerColor;
  }
  invokeRepeating("Refresh", 1, 1, [this] { refresh(); });
}

// Uses player, target and target_stats unchecked, so refresh tests all three first. The distance
// loses its fraction: 12.9 reads 12M.
void RacerName::writeTexts() {
  if (racerPosition) racerPosition->text = std::to_string(target_stats->rank);
  if (racerName) racerName->text = target_stats->racerName;
  if (racerDistance)
    racerDistance->text = fmt::format(
        "{}M",
        static_cast<int>(engine::distance(player->transform().position(), target->transform().position())));
}

void RacerName::showChildren(bool shown) {
  for (engine::Transform* child : transform().children())
    if (child->gameObject().activeSelf() != shown) child->gameObject().setActive(shown);
}

void RacerName::refresh() {
  if (!player)
    if (engine::GameObject* p = world().findWithTag(tags::Player))
      player = engine::Ref<engine::GameObject>(p);
  if (!player || !target || !target_stats) return;
  const auto* playerStats = player->getComponent<kits::racing::RacerStatistics>();
  const auto* race = world().instance<kits::racing::RaceManager>();
  const engine::Vec3 there = target->transform().position();
  const bool within = engine::distance(there, player->transform().position()) <= visibleDistance;
  // Measured in the player's own space, where z points forward, so the car's heading is accounted
  // for: a racer straight behind has a negative z.
  const bool ahead = player->transform().inverseTransformPoint(there).z > 0;
  if (displayMode == DisplayMode::OnlyRankAhead) {
    // A player in third place sees the label of rank 2 alone.
    const bool oneAhead = playerStats && target_stats->rank == playerStats->rank - 1;
    const bool condition = within && ahead && oneAhead;
    if (condition) writeTexts();
    showChildren(condition && race && race->raceState == kits::racing::RaceState::Racing);
    return;
  }
  writeTexts();
  // A racer close behind sets the flag and drops a pending fall-back. Once it leaves, the first
  // refresh starts the three-second wait, and isInvoking keeps the later refreshes from starting
  // another.
  if (within && !ahead) {
    canSpeedUp = true;
    cancelInvoke("SpeedUpOff");
  } else if (canSpeedUp && gameObject().activeInHierarchy() && target->activeInHierarchy() && race &&
             race->raceState != kits::racing::RaceState::Complete && !isInvoking("SpeedUpOff")) {
    invoke("SpeedUpOff", kSpeedUpHoldSeconds, [this] { canSpeedUp = false; });
  }
}

}  // namespace car_race
