/*
 * Turns trail and line renderers, particle systems, projectors and sliding wheels into one vertex
 * format, rebuilt on the CPU for the frame and drawn in at most three calls. draw sets now_, then
 * ribbons fills a triangle list while particles, dust and projections fill two point lists, one
 * that covers and one that adds light; upload sends a list through the shared buffer just before
 * its draw call. trailPoint and wheelContact record between draws and stamp with now_, so their
 * times are those of the last draw. Emitters and ribbons are kept by address, with a Ref to notice
 * when an address belongs to another object.
 */
#include "frontend/effects_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>

#include "engine/game_object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/projector.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/world.hpp"
#include "frontend/gl.hpp"
#include "frontend/gl_program.hpp"

namespace frontend {

namespace {

// gl_PointSize takes effect only while GL_PROGRAM_POINT_SIZE is enabled in the context. It means
// nothing for the ribbons' triangles, which carry a size of 1 just to fill the shared vertex.
constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
  gl_PointSize = aSize;
})";

// Points are soft round sprites, brightest in the middle; ribbons are drawn as they come.
constexpr const char* kEffectFragment = R"(#version 330 core
in vec4 vColor;
uniform int uSprite;
out vec4 fragColor;
void main() {
  float alpha = vColor.a;
  if (uSprite == 1) {
    float d = length(gl_PointCoord - vec2(0.5)) * 2.0;
    if (d > 1.0) discard;
    alpha *= 1.0 - d * d;
  }
  fragColor = vec4(vColor.rgb, alpha);
})";

constexpr float kPixelsPerUnit = 250.0f;  // a unit-sized sprite's size in pixels one unit away
constexpr double kPuffSeconds = 0.9;
// Game seconds between one wheel's puffs: 20 a second, so with 0.9 seconds in the air a wheel
// keeps about 18 alive, and kMostPuffs is enough for some 22 wheels sliding at once.
constexpr double kPuffEvery = 0.05;
constexpr std::size_t kMostPuffs = 400;
const engine::Color kDust{0.72f, 0.68f, 0.6f, 0.4f};

// A fixed scatter for particle number n: the same particle lands in the same place every frame.
float scatter01(std::uint32_t n) {
  // Unsigned arithmetic wraps by definition, so large n is fine here; the mixing makes neighbours
  // such as n and n + 1 come out far apart.
  n = (n ^ 61u) ^ (n >> 16);
  n *= 9u;
  n ^= n >> 4;
  n *= 0x27d4eb2du;
  n ^= n >> 15;
  // The low 24 bits fit a float exactly, which gives a result from 0 to 1 with both ends included.
  return static_cast<float>(n & 0xffffffu) / static_cast<float>(0xffffff);
}

glm::vec4 rgba(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Bright colours (flames, sparks, blasts, glows) add light; the rest (smoke, dust) cover.
bool glows(const engine::Color& c) { return std::max({c.r, c.g, c.b}) > 0.75f; }

// Pixels fall with distance: 0.6 units seen from 10 away gives 0.6 * 250 / 10 = 15. The floor of
// 0.5 on the distance avoids dividing by zero at the eye, and the limits keep a far sprite at 2
// pixels and a near one at `most`.
float spriteSize(float worldSize, glm::vec3 at, glm::vec3 eye, float most = 64) {
  return std::clamp(worldSize * kPixelsPerUnit / std::max(0.5f, glm::distance(at, eye)), 2.0f, most);
}

}  // namespace

EffectsRenderer::EffectsRenderer() {
  program_ = linkProgram(kEffectVertex, kEffectFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array remembers the buffer and the attribute layout set below, which has to follow
  // Vertex: a field added or retyped there needs its attribute changed here.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, size)));
  glBindVertexArray(0);
}

// Deletes GL objects, so the context that made them must still be current.
EffectsRenderer::~EffectsRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

void EffectsRenderer::trailPoint(engine::GameObject& owner, glm::vec3 at, const engine::Color& color,
                                 float width, float seconds) {
  Ribbon& ribbon = ribbons_[&owner];
  // The map key is a bare address. A Ref that does not match means either an entry just created or
  // one left by an earlier object at this address, and in both cases the ribbon starts over
  // without the old points.
  if (ribbon.object.get() != &owner) ribbon = Ribbon{engine::Ref<engine::GameObject>(owner), {}, 0, color};
  ribbon.color = color;
  ribbon.width = width;
  ribbon.seconds = seconds;
  // Tells the next ribbons call that the model is still being drawn; that call clears the flag
  // again.
  ribbon.fed = true;
  // Points closer than 0.05 units to the last one are skipped, so a model standing still adds none
  // and its trail ages away instead of piling up empty segments.
  if (ribbon.points.empty() || glm::distance(ribbon.points.back().second, at) > 0.05f)
    ribbon.points.emplace_back(now_, at);
}

void EffectsRenderer::wheelContact(const void* wheel, glm::vec3 at, float slide) {
  if (slide <= 0.05f) return;
  // A wheel not seen before puffs at once; the interval is tested only for wheels that already
  // have a time.
  auto [last, fresh] = lastPuff_.try_emplace(wheel, -1.0);
  if (!fresh && now_ - last->second < kPuffEvery) return;
  last->second = now_;
  // Puffs are appended in time order, so the first is the oldest and the least missed when the
  // list is full.
  if (puffs_.size() >= kMostPuffs) puffs_.erase(puffs_.begin());
  puffs_.push_back({at + glm::vec3(0, 0.2f, 0), now_, std::min(slide, 1.0f)});
}

// Casts a ray along the projector's forward axis and marks the first solid hit with a single
// sprite; no hit within farClipPlane leaves no spot.
void EffectsRenderer::projections(engine::World& world, glm::vec3 eye, std::vector<Vertex>& soft) {
  for (engine::Projector* projector : world.findObjectsOfType<engine::Projector>()) {
    if (!projector->isActiveAndEnabled() || !projector->material) continue;
    const engine::Transform& from = projector->gameObject().transform();
    const auto hit = world.physics().raycastSolid(
        from.position(), from.forward(), projector->farClipPlane,
        engine::kDefaultRaycastLayers & ~static_cast<int>(projector->ignoreLayers));
    if (!hit) continue;
    // The brush's spot where it meets the surface, lifted toward the eye so what stands out of the
    // surface (a spare wheel) does not hide it, as wide as the projected area, at least half seen
    // whatever the opacity.
    const glm::vec3 at = hit->point + glm::normalize(eye - hit->point) * 0.3f;
    const engine::Color& c = projector->material->color();
    const float width = projector->orthographic ? projector->orthographicSize * 2 : 0.5f;
    // The cap is raised from 64 to 256 pixels so a near spot keeps its true width:
    // orthographicSize 1 gives 2 units, and from 4 units away 2 * 250 / 4 = 125 pixels.
    soft.push_back({at, {c.r, c.g, c.b, std::max(c.a, 0.6f)}, spriteSize(width, at, eye, 256)});
  }
}

// No particle is stored. Each one's place, age and look are worked out again from now_, its index,
// a seed per system and the emitter's recorded path, so they stay steady from frame to frame
// without being simulated.
void EffectsRenderer::particles(engine::World& world, glm::vec3 eye, std::vector<Vertex>& soft,
                                std::vector<Vertex>& bright) {
  for (engine::ParticleSystem* ps : world.findObjectsOfType<engine::ParticleSystem>()) {
    if (!ps->isActiveAndEnabled() || !ps->isAlive()) continue;
    Emitter& emitter = emitters_[ps];
    if (emitter.object.get() != &ps->gameObject())
      emitter = Emitter{engine::Ref<engine::GameObject>(ps->gameObject()), {}};
    // The floor keeps the divisions by lifetime below from blowing up.
    const float lifetime = std::max(0.05f, ps->startLifetime);
    // Where the emitter has been over a lifetime: each particle starts where it was at its birth.
    if (ps->isEmitting())
      emitter.path.push_back({now_, ps->transform().position(), ps->transform().rotation()});
    while (emitter.path.size() > 1 && now_ - emitter.path[1].time > lifetime) emitter.path.pop_front();
    // Trimming leaves at least one pose, and the first may be older than a lifetime so that the
    // path still covers the oldest birth. It is empty only if the system has not been emitting
    // since it was first seen here.
    if (emitter.path.empty()) continue;
    const engine::Color base = ps->startColor;
    std::vector<Vertex>& out = glows(base) ? bright : soft;
    // The address serves as a seed that differs between systems and holds while one lives; its
    // lowest bits are dropped because alignment makes them alike.
    const auto seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(ps) >> 4);
    if (!ps->loop) {
      // A burst: every particle out at once, round the point it went off, slowing as it spreads.
      const float age = std::min(ps->time(), ps->duration + lifetime);
      const float life = std::clamp(age / lifetime, 0.0f, 1.0f);
      if (life >= 1) continue;
      const Pose& at = emitter.path.front();
      const int count = std::clamp(static_cast<int>(ps->emissionRate * 2), 16, 48);
      for (int i = 0; i < count; ++i) {
        // The step of 7919 keeps one particle's n to n + 3 clear of the next particle's.
        const auto n = seed * 131u + static_cast<std::uint32_t>(i) * 7919u;
        glm::vec3 dir(scatter01(n) - 0.5f, scatter01(n + 1) - 0.5f, scatter01(n + 2) - 0.5f);
        // A vector too short to normalise would give NaN, so it becomes straight up.
        dir = glm::length(dir) > 0.01f ? glm::normalize(dir) : glm::vec3(0, 1, 0);
        // With startSpeed 10 and a lifetime of 0.5 the farthest particles reach 10 * 0.5 * 0.4 = 2
        // units and the nearest 0.8. Halfway through life they have covered 1 - 0.5 * 0.5 = 0.75
        // of that, at a quarter of the opacity.
        const float reach = ps->startSpeed * lifetime * 0.4f * (0.4f + 0.6f * scatter01(n + 3));
        const glm::vec3 p = at.position + dir * reach * (1 - (1 - life) * (1 - life));
        engine::Color c = base;
        c.a *= (1 - life) * (1 - life);
        out.push_back({p, rgba(c), spriteSize(ps->startSize * (1 + 1.5f * life), p, eye)});
      }
      continue;
    }
    // The number alive in a steady stream: 20 a second living 1.5 seconds makes 30, held between 6
    // and 40.
    const int count = std::clamp(static_cast<int>(ps->emissionRate * lifetime), 6, 40);
    for (int i = 0; i < count; ++i) {
      const auto n = seed * 131u + static_cast<std::uint32_t>(i) * 7919u;
      // Particles are spaced evenly in phase and start over when their life ends. With a lifetime
      // of 2, now_ at 5 and 4 particles, number 1 has 2.5 + 0.25 = 2.75, so its life is 0.75 and
      // it was born at 3.5.
      const float life = std::fmod(
          static_cast<float>(now_) / lifetime + static_cast<float>(i) / static_cast<float>(count), 1.0f);
      const double born = now_ - static_cast<double>(life * lifetime);
      // Births outside the recorded path are left out. That lets a stream grow from its start and,
      // once emission stops and no poses are added, run dry while the older particles finish.
      if (born < emitter.path.front().time - 0.02 || born > emitter.path.back().time + 0.02) continue;
      // The path is in time order, so this finds the first pose not older than the birth; a birth
      // just past the last pose takes the last.
      const auto from = std::lower_bound(emitter.path.begin(), emitter.path.end(), born,
                                         [](const Pose& pose, double t) { return pose.time < t; });
      const Pose& at = from == emitter.path.end() ? emitter.path.back() : *from;
      // A cone of 30 degrees round the emitter's forward axis as it was.
      const float spread = 0.5f;
      const glm::vec3 dir = glm::normalize(
          glm::vec3((scatter01(n) - 0.5f) * 2 * spread, (scatter01(n + 1) - 0.5f) * 2 * spread, 1.0f));
      const glm::vec3 p = at.position + at.rotation * dir * (ps->startSpeed * life * lifetime * 0.3f);
      engine::Color c = base;
      c.a *= 1.0f - life;
      out.push_back({p, rgba(c), spriteSize(ps->startSize * (0.6f + 0.8f * life), p, eye, 40)});
    }
  }
  // Runs after the loop so that entries of destroyed objects do not pile up.
  std::erase_if(emitters_, [](const auto& entry) { return !entry.second.object; });
}

void EffectsRenderer::ribbons(engine::World& world, glm::vec3 eye, std::vector<Vertex>& strips) {
  // A band from a to b, turned to face the eye, as two triangles.
  auto band = [&](glm::vec3 a, glm::vec3 b, const engine::Color& ca, const engine::Color& cb, float wa,
                  float wb) {
    const glm::vec3 along = b - a;
    // The cross product is at right angles to both the segment and the line of sight, which is
    // what turns the band's flat side to the eye.
    glm::vec3 side = glm::cross(along, eye - a);
    const float len = glm::length(side);
    // No side can be found for two equal points or a segment aimed straight at the eye, and
    // dividing by its length would give NaN.
    if (len < 1e-6f) return;
    side /= len;
    const glm::vec3 a0 = a - side * wa / 2.0f, a1 = a + side * wa / 2.0f;
    const glm::vec3 b0 = b - side * wb / 2.0f, b1 = b + side * wb / 2.0f;
    strips.insert(strips.end(), {{a0, rgba(ca), 1},
                                 {a1, rgba(ca), 1},
                                 {b1, rgba(cb), 1},
                                 {a0, rgba(ca), 1},
                                 {b1, rgba(cb), 1},
                                 {b0, rgba(cb), 1}});
  };
  auto fading = [&](const std::vector<std::pair<double, glm::vec3>>& points, const engine::Color& color,
                    float width, float seconds) {
    // Opacity and width both shrink with age: a point 0.125 seconds old in a trail of 0.5 keeps
    // 0.75 of each. Writing i + 1 < size also keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const auto fade = [&](double t) {
        return std::clamp(1.0f - static_cast<float>((now_ - t) / seconds), 0.0f, 1.0f);
      };
      const float fa = fade(points[i].first), fb = fade(points[i + 1].first);
      band(points[i].second, points[i + 1].second, color.withAlpha(color.a * fa),
           color.withAlpha(color.a * fb), width * fa, width * fb);
    }
  };
  for (engine::LineRenderer* line : world.findObjectsOfType<engine::LineRenderer>()) {
    if (!line->isActiveAndEnabled() || line->positions.size() < 2) continue;
    const glm::mat4 toWorld = line->useWorldSpace ? glm::mat4(1) : line->transform().localToWorld();
    const std::size_t n = line->positions.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
      // Colour and width run by index, not by length: three positions get 0, 0.5 and 1 however far
      // apart they are. The check for two positions above keeps n - 1 from being zero.
      const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
      const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
      band(glm::vec3(toWorld * glm::vec4(line->positions[i], 1)),
           glm::vec3(toWorld * glm::vec4(line->positions[i + 1], 1)),
           engine::Color::lerp(line->startColor, line->endColor, t0),
           engine::Color::lerp(line->startColor, line->endColor, t1),
           std::max(0.05f, line->startWidth + (line->endWidth - line->startWidth) * t0),
           std::max(0.05f, line->startWidth + (line->endWidth - line->startWidth) * t1));
    }
  }
  // The games' trails: recent positions of the trail's object, `time` seconds of game time.
  for (engine::TrailRenderer* trail : world.findObjectsOfType<engine::TrailRenderer>()) {
    Ribbon& kept = trails_[trail];
    if (kept.object.get() != &trail->gameObject())
      kept = Ribbon{engine::Ref<engine::GameObject>(trail->gameObject()), {}, trail->clearCount()};
    // A changed count means the trail was cleared since the last frame, so the old points must not
    // be joined to the new place. This comes before the enabled check, so a clear on a disabled
    // trail counts too.
    if (kept.clears != trail->clearCount()) {
      kept.points.clear();
      kept.clears = trail->clearCount();
    }
    if (!trail->isActiveAndEnabled()) continue;
    const glm::vec3 p = trail->transform().position();
    if (trail->emitting && (kept.points.empty() || glm::distance(kept.points.back().second, p) > 0.05f))
      kept.points.emplace_back(now_, p);
    std::erase_if(kept.points, [&](const auto& tp) { return now_ - tp.first > trail->time; });
    const engine::MaterialPtr m = trail->sharedMaterial();
    const engine::Color color = m ? m->color() : engine::Color{0.5f, 0.85f, 1, 0.45f};
    // A light streak: a third of the width asked, between a finger's and a hand's.
    fading(kept.points, color, std::clamp(trail->startWidth / 3, 0.08f, 0.3f), std::max(0.05f, trail->time));
  }
  std::erase_if(trails_, [](const auto& entry) { return !entry.second.object; });
  // The models' own trails (missiles), fed by the scene renderer each frame their model is drawn;
  // a trail whose model is gone fades out where it was.
  for (auto& entry : ribbons_) {
    Ribbon& ribbon = entry.second;
    const float seconds = ribbon.seconds;
    std::erase_if(ribbon.points, [&](const auto& tp) { return now_ - tp.first > seconds; });
    fading(ribbon.points, ribbon.color, ribbon.width, seconds);
  }
  // An empty ribbon stays while its model is alive and still fed; one with points left stays until
  // they have aged out, even if the model is gone.
  std::erase_if(ribbons_, [](const auto& entry) {
    return entry.second.points.empty() && (!entry.second.object || !entry.second.fed);
  });
  for (auto& entry : ribbons_) entry.second.fed = false;
}

void EffectsRenderer::dust(double now, glm::vec3 eye, std::vector<Vertex>& soft) {
  // Puffs dated later than now go as well, since a clock that has gone back would give them a
  // negative life.
  std::erase_if(puffs_,
                [now](const Puff& puff) { return now - puff.born > kPuffSeconds || now < puff.born; });
  for (const Puff& puff : puffs_) {
    const float life = static_cast<float>((now - puff.born) / kPuffSeconds);
    // Over its 0.9 seconds a puff rises 0.6 units, widens from 0.6 to 2.2 and fades to nothing.
    const glm::vec3 p = puff.position + glm::vec3(0, 0.6f * life, 0);
    engine::Color c = kDust;
    c.a *= puff.strength * (1 - life);
    soft.push_back({p, rgba(c), spriteSize(0.6f + 1.6f * life, p, eye)});
  }
}

// Replaces the buffer's whole contents and leaves the vertex array bound, which the glDrawArrays
// right after it relies on.
void EffectsRenderer::upload(const std::vector<Vertex>& vertices) {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STREAM_DRAW);
}

// Expects blending to be enabled already, as only the blend function is set here. now_ has to be
// set before the lists are built, because ages are measured against it.
EffectStats EffectsRenderer::draw(engine::World& world, const glm::mat4& viewProjection, glm::vec3 eye) {
  EffectStats stats;
  now_ = world.time().timePrecise();
  std::vector<Vertex> strips, soft, bright;
  ribbons(world, eye, strips);
  particles(world, eye, soft, bright);
  dust(now_, eye, soft);
  projections(world, eye, soft);
  if (strips.empty() && soft.empty() && bright.empty()) return stats;
  glUseProgram(program_);
  glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE,
                     glm::value_ptr(viewProjection));
  const int sprite = glGetUniformLocation(program_, "uSprite");
  // Effects leave the depth buffer as the solid scene left it, so overlapping translucent sprites
  // do not cut pieces out of one another.
  glDepthMask(GL_FALSE);
  if (!strips.empty()) {
    glUniform1i(sprite, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    upload(strips);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(strips.size()));
    ++stats.drawCalls;
  }
  glUniform1i(sprite, 1);
  if (!soft.empty()) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    upload(soft);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(soft.size()));
    ++stats.drawCalls;
  }
  // Additive points come after the covering ones, so smoke does not dim the flames.
  if (!bright.empty()) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    upload(bright);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(bright.size()));
    ++stats.drawCalls;
  }
  // Puts back ordinary blending and depth writes for whatever is drawn next.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
  stats.points = static_cast<int>(soft.size() + bright.size());
  return stats;
}

}  // namespace frontend
