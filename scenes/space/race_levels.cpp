#include "scenes/space/race_levels.hpp"

namespace scenes::space {

namespace {

using engine::Color;

std::vector<RaceLevel> makeLevels() {
  std::vector<RaceLevel> levels;
  auto add = [&](std::string scene, int planet, TrackShape shape, Color track, Color wall,
                 Color sky) -> RaceLevel& {
    RaceLevel& l = levels.emplace_back();
    l.scene = std::move(scene);
    l.level = static_cast<int>(levels.size());
    l.planet = planet;
    l.shape = std::move(shape);
    l.trackColor = track;
    l.wallColor = wall;
    l.skyColor = sky;
    return l;
  };
  const Color mercuryTrack = Color::fromBytes(120, 110, 100), mercuryWall = Color::fromBytes(200, 120, 60);
  const Color venusTrack = Color::fromBytes(170, 140, 80), venusWall = Color::fromBytes(230, 190, 90);
  const Color earthTrack = Color::fromBytes(70, 90, 110), earthWall = Color::fromBytes(60, 170, 220);
  const Color marsTrack = Color::fromBytes(150, 70, 40), marsWall = Color::fromBytes(230, 100, 60);
  const Color jupiterTrack = Color::fromBytes(160, 130, 110), jupiterWall = Color::fromBytes(240, 200, 160);

  // Shapes: mean radius, stretch along x and z, waves {order, amplitude, phase}, hills.
  add("Marcury", 0, {280, 1.35f, 0.8f, {}, 0, 0}, mercuryTrack, mercuryWall, Color::fromBytes(20, 16, 30));
  add("Marcury1", 0, {300, 1, 1, {{3, 0.16f, 0}}, 0, 0}, mercuryTrack, mercuryWall,
      Color::fromBytes(24, 18, 36));
  add("Venus", 1, {300, 1.25f, 0.9f, {{2, 0.22f, 90}}, 0, 0}, venusTrack, venusWall,
      Color::fromBytes(60, 40, 20));
  add("Venus1", 1, {320, 1, 1, {{4, 0.1f, 45}}, 0, 0}, venusTrack, venusWall, Color::fromBytes(70, 46, 24));
  add("Earth", 2, {320, 1, 1, {{3, 0.16f, 60}, {2, 0.1f, 0}}, 4, 2}, earthTrack, earthWall,
      Color::fromBytes(10, 20, 50));
  add("Earth1", 2, {380, 1, 1, {{5, 0.07f, 0}}, 4, 3}, earthTrack, earthWall, Color::fromBytes(12, 24, 60));
  add("Mars", 3, {300, 1.3f, 1, {{2, 0.28f, 90}}, 6, 2}, marsTrack, marsWall, Color::fromBytes(50, 16, 10));
  add("Mars1", 3, {330, 1, 1, {{3, 0.2f, 30}, {1, 0.12f, 0}}, 6, 3}, marsTrack, marsWall,
      Color::fromBytes(60, 20, 12));
  add("Jupiter", 4, {360, 1, 1, {{4, 0.12f, 0}, {2, 0.12f, 30}}, 8, 2}, jupiterTrack, jupiterWall,
      Color::fromBytes(40, 30, 24));
  add("Jupiter1", 4, {420, 1, 1, {{6, 0.045f, 0}, {3, 0.1f, 20}}, 8, 3}, jupiterTrack, jupiterWall,
      Color::fromBytes(46, 34, 28));

  // The time-limit races leave a good run (an autopilot lap pace on the first ship) about ten
  // seconds in hand; the clock runs from the scene's opening, the intro included.
  levels[2].timeLeft = 92;
  levels[4].timeLeft = 92;
  // The AI ships' pace, level by level. Each is set against the pace at which an AI ship would
  // tie with a clean autopilot run of that track on the first ship (about 95 units a second;
  // bends cost the player, not the AI), from 3 % under it on the first level to 2.5 % over it on
  // the last: the player wins most first-planet races and few on "Jupiter1".
  const float pace[] = {91.9f, 93.3f, 93.9f, 94.4f, 94.9f, 96.7f, 95.9f, 94.8f, 96.7f, 100.5f};
  // Later levels hold more to collect and more to avoid.
  for (RaceLevel& l : levels) {
    l.aiPace = pace[l.level - 1];
    l.crystals = 10 + 2 * l.planet;
    l.diamonds = 2 + l.planet / 2;
    l.aliens = 2 + l.planet;
    l.boostPads = 2 + l.planet / 2;
    l.slowPads = 1 + l.planet / 2;
    l.turningObstacles = 1 + l.planet / 2;
    l.blocks = 2 + l.planet;
  }
  return levels;
}

}  // namespace

const std::vector<RaceLevel>& raceLevels() {
  // Built once: immutable level data shared by every world.
  static const std::vector<RaceLevel> levels = makeLevels();
  return levels;
}

float aiPace(const RaceLevel& level, int index) {
  return level.aiPace * (1 - kAiPaceLadder * static_cast<float>(3 - index));
}

const RaceLevel* findRaceLevel(std::string_view scene) {
  for (const RaceLevel& l : raceLevels())
    if (l.scene == scene) return &l;
  return nullptr;
}

}  // namespace scenes::space
