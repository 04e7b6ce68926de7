/*
 * Computes the career tracks from their level index and first-run time limit. careerTracks builds
 * the whole list through makeTrack, which takes the bends from shapeFor and then fits the loop's
 * length to the limit. findCareerTrack searches that same list by scene name.
 */
#include "scenes/career/career_tracks.hpp"

#include <cmath>

#include "career/save/career_defaults.hpp"
#include "core/scene_names.hpp"

namespace scenes::career {

namespace {

constexpr float kSampleSpacing = 4;

// A level's bends: two to four waves round the loop, their strength and phase varying by level.
space::TrackShape shapeFor(int index) {
  // Index 7 gives stretches of 1.08 and 0.95, wave amplitudes of 0.12, 0.11 and 0.04, three hills
  // and a hill height of 1.9. Hills begin at index 5, which is "Level6".
  space::TrackShape shape;
  const float i = static_cast<float>(index);
  shape.stretchX = 1.0f + 0.08f * static_cast<float>(index % 3);
  shape.stretchZ = 1.0f - 0.05f * static_cast<float>(index % 2);
  shape.waves = {{2, 0.10f + 0.01f * static_cast<float>(index % 5), 30 * i},
                 {3, 0.08f + 0.01f * static_cast<float>(index % 4), 70 * i + 15},
                 {4 + index % 2, 0.04f, 110 * i + 40}};
  if (index >= 5) {
    shape.hills = 2 + index % 3;
    shape.hillHeight = 1.5f + 0.2f * static_cast<float>(index - 5);
  }
  return shape;
}

CareerTrack makeTrack(int index, int limitSeconds) {
  CareerTrack track;
  track.number = index + 1;
  track.scene = core::scene_names::careerLevel(track.number);
  track.shape = shapeFor(index);
  const float wanted = kMetresPerLimitSecond * static_cast<float>(limitSeconds);
  // Size the loop, then soften its bends until the tightest allows a fast car through; two passes
  // of each settle both well enough.
  for (int pass = 0; pass < 6; ++pass) {
    // Starts from a plain circle: a limit of 100 s wants 2200 m, so a radius of about 350.
    track.shape.radius = std::max(60.0f, wanted / (2 * engine::kPi));
    for (int size = 0; size < 3; ++size) {
      const space::CentreLine line(track.shape, kSampleSpacing);
      // Waves and stretching change the length of the circle, so the radius is corrected by the
      // measured ratio.
      track.shape.radius *= wanted / line.length();
    }
    const space::CentreLine line(track.shape, kSampleSpacing);
    track.length = line.length();
    if (line.maxCurvature(0, line.length()) <= 1 / kTightestBend) break;
    // Lower waves also change the length, so the next round sizes the loop again.
    for (auto& wave : track.shape.waves) wave.amplitude *= 0.8f;
  }
  const float tint = static_cast<float>(index) / 14.0f;
  track.trackColor = {0.30f + 0.1f * tint, 0.30f, 0.32f - 0.1f * tint, 1};
  track.wallColor = {0.8f, 0.15f + 0.5f * tint, 0.1f, 1};
  track.skyColor = {0.35f + 0.2f * tint, 0.55f, 0.85f - 0.3f * tint, 1};
  return track;
}

}  // namespace

const std::vector<CareerTrack>& careerTracks() {
  // Built on the first call and constant afterwards, so pointers from findCareerTrack stay valid.
  static const std::vector<CareerTrack> tracks = [] {
    const ::career::Levels defaults = ::career::defaultLevels();
    std::vector<CareerTrack> out;
    for (int i = 0; i < core::scene_names::CareerLevelCount; ++i)
      out.push_back(makeTrack(i, defaults.timeInSec[static_cast<std::size_t>(i)]));
    return out;
  }();
  return tracks;
}

const CareerTrack* findCareerTrack(std::string_view scene) {
  for (const CareerTrack& t : careerTracks())
    if (t.scene == scene) return &t;
  return nullptr;
}

}  // namespace scenes::career
