/*
 * Draws one frame of a world with OpenGL. draw picks the camera and the light, collect turns the
 * world's renderers and colliders into the opaque_ and transparent_ lists, and the passes then run
 * in the order solid, sky, see-through, effects. Meshes reach the graphics card through meshFor,
 * which uploads on first use or when the mesh's version changes and marks the entry as used.
 * releaseUnused closes the frame and frees the entries nobody asked for, so it must come after the
 * last draw. A GL context has to be current from the constructor to the destructor.
 */
#include "frontend/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>
#include <string>
#include <string_view>

#include "core/layers.hpp"
#include "engine/app/app_services.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/world.hpp"
#include "frontend/gl.hpp"
#include "frontend/gl_program.hpp"
#include "frontend/surface_textures.hpp"
#include "scenes/common/model_names.hpp"

namespace frontend {

namespace {

// vLocal is passed on before uModel is applied, so paint patterns and stickers stay fixed to the
// body as the car moves or is stretched. The normal may leave here with a length other than 1, and
// the fragment shader normalises it.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormal;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vLocal;
void main() {
  vLocal = aPos;
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormal * aNormal;
  gl_Position = uViewProj * world;
})";

// Lambert under one directional light plus ambient, lit from whichever side faces the eye
// (scene meshes come in either winding), then exponential-squared fog. A car body carries its
// paint job in its own design space (a car box 1.9 x 1.1 x 4.3 m, nose towards +z): one of the
// paint shop's patterns in an accent colour, and a sticker on the doors and the bonnet.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec3 vLocal;
uniform vec4 uColor;
uniform int uPattern;
uniform int uSticker;
uniform vec3 uAccent;
uniform vec3 uStickerColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec4 uFog;
uniform float uGlow;
uniform sampler2D uDetail;
uniform int uSurface;
out vec4 fragColor;
float pattern(vec3 p) {
  if (uPattern == 1) return step(abs(abs(p.x) - 0.24), 0.1);                      // twin stripes
  if (uPattern == 2) return step(p.y, -0.1 + 0.1 * sin(p.z * 6.0));               // waves low on the sides
  if (uPattern == 3) {                                                            // camouflage
    float n = sin(p.x * 5.3 + p.z * 2.1) * sin(p.z * 3.7 - p.y * 4.1) + 0.5 * sin(p.x * 11.0 - p.z * 7.0);
    return step(0.25, n);
  }
  if (uPattern == 4) {                                                            // chequered skirt
    vec3 c = floor(p * 3.0 + 10.0);
    return mod(c.x + c.y + c.z, 2.0) * step(p.y, 0.05);
  }
  return 0.0;
}
float sticker(vec3 p) {
  // Centred on each door, and on the bonnet seen from above.
  vec2 q = abs(p.x) > 0.8 ? vec2(p.z + 0.3, p.y + 0.05) : (p.y > 0.1 && p.z > 1.0 ? vec2(p.z - 1.55, p.x) : vec2(9.0));
  float r = length(q), a = atan(q.y, q.x);
  if (uSticker == 1) return step(r, 0.26);
  if (uSticker == 2) return step(r, 0.27) * step(0.17, r);
  if (uSticker == 3) return step(abs(q.x) + abs(q.y), 0.3);
  if (uSticker == 4) return step(r, 0.16 + 0.1 * cos(a * 5.0));
  if (uSticker == 5) return step(max(abs(q.x), abs(q.y)), 0.22);
  return step(abs(q.y - 0.6 * q.x), 0.07) * step(abs(q.x), 0.3);
}
void main() {
  vec3 n = normalize(vNormal);
  vec3 toEye = uEye - vWorld;
  if (dot(n, toEye) < 0.0) n = -n;
  float diffuse = max(dot(n, -uLightDir), 0.0);
  vec3 base = uColor.rgb;
  // The ground's own detail over its colour: asphalt grit, grass blotches, a planet's craters.
  // The mip level comes from the distance (a pixel's footprint on the ground), which spares the
  // software renderer the screen-space derivatives of an ordinary lookup.
  vec2 ground = vWorld.xz;
  float footprint = length(toEye) * 0.45;  // texels of a 256 texel tile 1 m wide per pixel
  if (uSurface == 1) base *= 0.86 + 0.28 * textureLod(uDetail, ground * 0.125, log2(max(1.0, footprint * 0.125))).r;
  else if (uSurface == 2) base *= 0.78 + 0.36 * textureLod(uDetail, ground * 0.02, log2(max(1.0, footprint * 0.02))).g;
  else if (uSurface == 3) {
    vec4 t = textureLod(uDetail, ground * 0.012, log2(max(1.0, footprint * 0.012)));
    base *= 0.5 + 0.55 * t.b + 0.3 * (t.g - 0.5);
  }
  if (uPattern > 0) base = mix(base, uAccent, pattern(vLocal));
  if (uSticker > 0) base = mix(base, uStickerColor, sticker(vLocal));
  vec3 color = mix(base * (uAmbient + uLightColor * diffuse), base, uGlow);
  float fog = exp(-pow(uFog.a * length(toEye), 2.0));
  fragColor = vec4(mix(uFog.rgb, color, fog), uColor.a);
})";

// The sky: a full-screen triangle behind everything, each pixel coloured by the height of its view
// direction, from a lighter haze at the horizon to a deeper tone overhead, with the sun where the
// directional light comes from.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProj;
noperspective out vec4 vFar;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vFar = uInverseViewProj * vec4(p, 1.0, 1.0);  // linear across the screen; divided per pixel
  gl_Position = vec4(p, 1.0, 1.0);
})";

// Below the horizon the darker tone is reached already at dir.y = -0.25, above it only straight
// overhead. The sun's disc comes from the cosine to the sun: full within about 1.8 degrees and
// gone by about 2.6, with the much wider halo added on top.
constexpr const char* kSkyFragment = R"(#version 330 core
noperspective in vec4 vFar;
uniform vec3 uEye;
uniform vec3 uSky;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uEye);
  vec3 horizon = mix(uSky, vec3(1.0), 0.22);
  vec3 color = dir.y > 0.0 ? mix(horizon, uSky * 0.72, sqrt(dir.y)) : mix(horizon, uSky * 0.85, min(1.0, -dir.y * 4.0));
  float toSun = max(dot(dir, uSunDir), 0.0);
  float halo = toSun * toSun;
  halo *= halo;
  halo *= halo;
  halo *= halo;
  halo *= halo;
  halo *= halo;  // toSun to the 64th
  color += uSunColor * (smoothstep(0.9990, 0.9995, toSun) + 0.25 * halo);
  fragColor = vec4(min(color, vec3(1.0)), 1.0);
})";

// OpenGL gives -1 for a name that is not an active uniform, and the glUniform calls ignore -1, so
// a misspelt name shows up only as a wrong picture.
int uniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

// A sphere of radius 0.5, so that scaling it by a diameter gives the wanted size, just as the unit
// box scales by its side lengths.
std::shared_ptr<engine::Mesh> sphereMesh() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Sphere";
  constexpr int kRings = 10;
  constexpr int kSegments = 16;
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
  for (int r = 0; r <= kRings; ++r) {
    const float phi = std::numbers::pi_v<float> * static_cast<float>(r) / kRings;
    // Runs to kSegments inclusive, which repeats the first column at the end of each ring. A ring
    // therefore has 17 vertices, and the index step below must use kSegments + 1.
    for (int s = 0; s <= kSegments; ++s) {
      const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / kSegments;
      vertices.push_back(
          0.5f * glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)));
    }
  }
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      // `b` is the vertex straight below `a` on the next ring: r = 1, s = 2 gives a = 19 and b =
      // 36. At the poles one triangle of each pair shrinks to practically nothing.
      const int a = r * (kSegments + 1) + s;
      const int b = a + kSegments + 1;
      triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  mesh->setVertices(std::move(vertices));
  mesh->setTriangles(std::move(triangles));
  mesh->recalculateNormals();
  return mesh;
}

// The alpha below 1 sends the patch to the see-through pass, where it darkens the ground already
// drawn.
const engine::Color kShadow{0, 0, 0, 0.38f};
const engine::Color kRoadPaint{0.95f, 0.95f, 0.92f, 1};
const engine::Color kRoadChequer{0.08f, 0.08f, 0.09f, 1};
const engine::Color kKerbRed{0.85f, 0.1f, 0.08f, 1};

// The wheel collider of the car `part` belongs to (the nearest body up its parents) closest to
// `near`, within a wheel's reach; null for a prop on show with no car under it.
const engine::WheelCollider* nearestWheel(const engine::GameObject& part, const glm::vec3& near) {
  // The search starts at the parent, so a body on the part itself does not count.
  const engine::Transform* car = part.transform().parent();
  while (car && !car->gameObject().getComponent<engine::Rigidbody>()) car = car->parent();
  if (!car) return nullptr;
  const engine::WheelCollider* best = nullptr;
  // The starting value doubles as the reach: a wheel 1.5 or more away is never chosen, so the
  // result can be null even on a car.
  float bestDistance = 1.5f;
  for (const engine::WheelCollider* wheel :
       car->gameObject().getComponentsInChildren<engine::WheelCollider>()) {
    const float d = glm::distance(wheel->transform().position(), near);
    if (d < bestDistance) {
      best = wheel;
      bestDistance = d;
    }
  }
  return best;
}

// The number a texture or material name ends with ("Car1Texture3", "Sticker 2"), 0 without one.
int trailingNumber(std::string_view name) {
  // Walks back over the digits at the end, so "Car1Texture3" gives 3 and the 1 in the middle is
  // ignored.
  std::size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  // More than six digits count as no number, which keeps the value well inside the range of int
  // for atoi.
  if (digits == name.size() || name.size() - digits > 6) return 0;
  return std::atoi(std::string(name.substr(digits)).c_str());
}

// The paint job a car body's materials carry: its main texture picks the pattern (the first of
// a car's textures is plain paint), a second material the sticker.
SceneRenderer::Paint paintOf(const engine::Renderer& renderer) {
  constexpr int kPatterns = 5, kStickers = 6;
  SceneRenderer::Paint paint;
  const auto& slots = renderer.sharedMaterials();
  if (!slots.empty() && slots[0]) {
    const std::string& texture = slots[0]->mainTexture().name;
    if (!texture.empty()) {
      const int n = trailingNumber(texture);
      // Numbered textures cycle through the patterns: 1 gives 0 (plain), 3 gives 2 and 6 is plain
      // again. A name without a number is hashed into 1 to 4, so it is never plain; which one it
      // gets may change with the standard library.
      paint.pattern = n > 0 ? (n - 1) % kPatterns
                            : 1 + static_cast<int>(std::hash<std::string>{}(texture) % (kPatterns - 1));
    }
  }
  if (slots.size() > 1 && slots[1]) {
    const std::string& texture = slots[1]->mainTexture().name;
    // The material's own name is used only when its texture has none. Numbers map to stickers 1 to
    // 6 and wrap, so 7 gives 1, while 0 stays reserved for no sticker.
    const int n = trailingNumber(texture.empty() ? slots[1]->name : texture);
    if (n > 0) paint.sticker = (n - 1) % kStickers + 1;
  }
  return paint;
}

// The pattern's second colour: a dark shade on light paint, a light one on dark paint.
glm::vec3 paintAccent(const engine::Color& paint) {
  const glm::vec3 c(paint.r, paint.g, paint.b);
  // Weighted brightness as the eye sees it. White scores 1 and gets an accent of 0.22 grey; a red
  // of (0.85, 0.1, 0.08) scores about 0.32 and is mixed to a pale (0.97, 0.82, 0.82).
  const float luminance = glm::dot(c, glm::vec3(0.3f, 0.59f, 0.11f));
  return luminance > 0.55f ? c * 0.22f : glm::mix(c, glm::vec3(1), 0.8f);
}

// Each sticker in a colour of its own, never the paint's.
glm::vec3 stickerColour(int sticker, const engine::Color& paint) {
  const glm::vec3 kColours[] = {{1, 0.85f, 0.1f},      {0.1f, 0.1f, 0.12f}, {0.9f, 0.15f, 0.1f},
                                {0.15f, 0.45f, 0.95f}, {0.1f, 0.75f, 0.3f}, {1, 1, 1}};
  // Stickers count from 1, hence the minus one. The caller asks only when the sticker number is
  // above 0.
  const glm::vec3 colour = kColours[static_cast<std::size_t>(sticker - 1) % std::size(kColours)];
  const glm::vec3 c(paint.r, paint.g, paint.b);
  // A sticker too close to the paint would vanish, so it is swapped for a contrasting colour: the
  // yellow (1, 0.85, 0.1) on similar paint becomes (0.2, 0.32, 0.92).
  return glm::distance(colour, c) < 0.35f ? glm::vec3(1) - colour * 0.8f : colour;
}

// The camera sees an object only if the bit numbered like the object's layer is set in its mask.
bool shown(const engine::Component& c, unsigned cullingMask) {
  return c.isActiveAndEnabled() && (cullingMask & (1u << c.gameObject().layer())) != 0;
}

}  // namespace

SceneRenderer::SceneRenderer() {
  program_ = linkProgram(kMeshVertex, kMeshFragment);
  skyProgram_ = linkProgram(kSkyVertex, kSkyFragment);
  // The sky triangle takes its corners from gl_VertexID and has no vertex data, but a core profile
  // still needs a vertex array bound to draw.
  glGenVertexArrays(1, &skyVao_);
  detail_ = makeSurfaceTexture();
  // The order matters: primitive(0) must find the box and primitive(1) the sphere.
  primitives_ = {engine::Mesh::box({1, 1, 1}, "Collider Box"), sphereMesh()};
  shadow_ = blobShadow();
}

SceneRenderer::~SceneRenderer() {
  // The map holds bare GL names, which nothing else frees, so they are deleted here while the
  // context still exists.
  for (auto& [key, gpu] : meshes_) {
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteVertexArrays(1, &gpu.vao);
  }
  glDeleteProgram(program_);
  glDeleteProgram(skyProgram_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteTextures(1, &detail_);
}

void SceneRenderer::upload(GpuMesh& gpu, const engine::Mesh& mesh) {
  // Expanded to plain triangles with normals: the mesh's own, or the faces' when it has none.
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& t = mesh.triangles();
  // Normals count as the mesh's own only when there is one per vertex. Otherwise each triangle
  // gets its flat face normal, which is why the vertices are not shared through an index buffer.
  const bool ownNormals = n.size() == v.size();
  std::vector<glm::vec3> data;
  data.reserve(t.size() * 2);
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    const int a = t[i], b = t[i + 1], c = t[i + 2];
    const int count = static_cast<int>(v.size());
    // A triangle that points outside the vertex array is dropped and the rest of the mesh is still
    // drawn.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    glm::vec3 face = glm::cross(v[static_cast<std::size_t>(b)] - v[static_cast<std::size_t>(a)],
                                v[static_cast<std::size_t>(c)] - v[static_cast<std::size_t>(a)]);
    const float len = glm::length(face);
    // A triangle without area has no direction. Dividing by its zero length would put NaN into the
    // buffer, so it gets an upward normal.
    face = len > 0 ? face / len : glm::vec3(0, 1, 0);
    for (int k : {a, b, c}) {
      data.push_back(v[static_cast<std::size_t>(k)]);
      data.push_back(ownNormals ? n[static_cast<std::size_t>(k)] : face);
    }
  }
  // Only the first upload creates the names and records the layout. Later ones refill the same
  // buffer, and the vertex array stays valid because it refers to the buffer by name.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glEnableVertexAttribArray(0);
    // Position and normal alternate, so one vertex takes 24 bytes and the normal starts at byte
    // 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec3), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec3),
                          reinterpret_cast<void*>(sizeof(glm::vec3)));
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(glm::vec3)), data.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  // Two vectors make one vertex: a single triangle stores six and counts three.
  gpu.vertexCount = static_cast<int>(data.size() / 2);
  gpu.version = mesh.version();
}

// The mesh must not be null, since its version is read. The `used` mark set here lasts until the
// next releaseUnused, so a mesh has to be requested in each frame to keep its buffer.
SceneRenderer::GpuMesh& SceneRenderer::meshFor(const std::shared_ptr<engine::Mesh>& mesh) {
  GpuMesh& gpu = meshes_[mesh.get()];
  // A freed mesh's address may come back for a new one: the weak handle tells them apart.
  if (gpu.source.lock() != mesh) {
    gpu.source = mesh;
    // Marks the old contents as stale, so that the check below refills the buffer with the new
    // mesh.
    gpu.version = -1;
  }
  if (gpu.version != mesh->version()) upload(gpu, *mesh);
  gpu.used = true;
  return gpu;
}

SceneRenderer::GpuMesh& SceneRenderer::primitive(int kind) {
  return meshFor(primitives_[static_cast<std::size_t>(kind)]);
}

const RoadMarkings& SceneRenderer::roadFor(const std::shared_ptr<engine::Mesh>& surface, float halfWidth) {
  Road& road = roads_[surface.get()];
  // Working out the markings again is needed only if the address now belongs to another mesh, the
  // surface was edited or the width differs. There is one entry per surface, so asking for the
  // same surface with two widths in turn would rebuild it each time.
  if (road.source.lock() != surface || road.version != surface->version() || road.halfWidth != halfWidth) {
    road = Road{surface, surface->version(), halfWidth, roadMarkings(*surface, halfWidth)};
  }
  return road.markings;
}

void SceneRenderer::releaseUnused() {
  // Roads go first: dropping an entry lets go of its marking meshes, so the loop below can already
  // find them expired.
  std::erase_if(roads_, [](const auto& entry) { return entry.second.source.expired(); });
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    // A mesh drawn in this frame survives with its mark cleared. If the next frame does not ask
    // for it, the mark is still clear when this runs again and the buffers are deleted.
    if (!it->second.used || it->second.source.expired()) {
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteVertexArrays(1, &it->second.vao);
      it = meshes_.erase(it);
    } else {
      it->second.used = false;
      ++it;
    }
  }
}

void SceneRenderer::collect(engine::World& world, const engine::Camera& camera) {
  opaque_.clear();
  transparent_.clear();
  const unsigned mask = camera.cullingMask;
  // Sorts a draw into its list by alpha. Empty meshes and practically invisible colours add
  // nothing, so callers cannot assume that the last entry of a list is the one they just asked
  // for.
  auto add = [this](const GpuMesh& gpu, const glm::mat4& model, const engine::Color& color, bool glow = false,
                    Paint paint = {}) {
    if (gpu.vertexCount == 0 || color.a <= 0.001f) return;
    (color.a < 0.999f ? transparent_ : opaque_)
        .push_back({gpu.vao, gpu.vertexCount, model, color, glow, paint});
  };
  auto addParts = [&](const std::vector<ModelPart>& parts, const glm::mat4& toWorld,
                      const engine::Color& bodyColour, Paint paint = {}) {
    for (const ModelPart& part : parts) {
      // Body parts take the caller's colour whole, alpha included. A fixed part of alpha 0.85 on a
      // body of alpha 0.5 is drawn at 0.425, and it gets no paint job.
      const engine::Color color = part.bodyColour ? bodyColour : part.color;
      // A see-through body (a fading prop) fades its fixed-colour parts with it.
      add(meshFor(part.mesh), toWorld, part.bodyColour ? color : color.withAlpha(color.a * bodyColour.a),
          part.glow, part.bodyColour ? paint : Paint{});
    }
  };
  // Dust or tyre smoke from a wheel that slides on the ground.
  auto kickUp = [this](const engine::WheelCollider& wheel) {
    const auto hit = wheel.getGroundHit();
    if (!hit) return;
    // Each slip counts only past its own threshold, and one below it pulls the sum down: 0.5
    // sideways with no forward slip gives 0.75 - 0.6 = 0.15. The clamp turns negative sums into 0,
    // which is still reported for a wheel on the ground.
    const float slide =
        (std::abs(hit->sidewaysSlip) - 0.2f) * 2.5f + (std::abs(hit->forwardSlip) - 0.4f) * 1.5f;
    effects_.wheelContact(&wheel, hit->point, std::clamp(slide, 0.0f, 1.0f));
  };
  // A procedural model stretched from its design box onto the stand-in mesh's bounds; its wheels
  // where the car's wheel colliders are, turned and steered as they are.
  auto addModel = [&](const Model& model, engine::Renderer& renderer, const engine::Bounds& bounds,
                      const engine::Color& bodyColour) {
    engine::GameObject& object = renderer.gameObject();
    glm::mat4 toWorld = object.transform().localToWorld();
    // Here the object itself is a wheel. It keeps its own position and takes only the rotation
    // from the collider.
    if (model.followsWheel) {
      if (const engine::WheelCollider* wheel = nearestWheel(object, glm::vec3(toWorld[3]))) {
        engine::Vec3 at;
        engine::Quat turn;
        wheel->getWorldPose(at, turn);
        kickUp(*wheel);
        // The column lengths of the matrix are the object's scale. They are saved because the
        // matrix is rebuilt from scratch and would otherwise lose it.
        const glm::vec3 scale(glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                              glm::length(glm::vec3(toWorld[2])));
        toWorld =
            glm::scale(glm::translate(glm::mat4(1), glm::vec3(toWorld[3])) * glm::mat4_cast(turn), scale);
      }
    }
    // Read from the right: design coordinates are scaled by bounds over design size, moved to the
    // bounds' centre and then taken to the world. A model 3 wide on bounds 6 wide is doubled in x
    // only.
    const glm::mat4 fit =
        toWorld * glm::scale(glm::translate(glm::mat4(1), bounds.center), bounds.size() / model.size);
    addParts(model.parts, fit, bodyColour, model.paintable ? paintOf(renderer) : Paint{});
    if (model.trail.a > 0)
      effects_.trailPoint(object, glm::vec3(fit * glm::vec4(0, 0, -model.size.z / 2, 1)), model.trail, 0.35f,
                          0.6f);
    for (const glm::vec3& centre : model.wheelCentres) {
      // The wheel's place on the stretched body, used to look up the matching collider. Without
      // one the wheel is drawn right here, as on a car on show.
      const glm::vec3 designed(fit * glm::vec4(centre, 1));
      glm::mat4 pose = fit * glm::translate(glm::mat4(1), centre);
      if (const engine::WheelCollider* wheel = nearestWheel(object, designed)) {
        engine::Vec3 at;
        engine::Quat turn;
        wheel->getWorldPose(at, turn);
        kickUp(*wheel);
        // Replaces `fit` completely, so a body stretched unevenly does not make the wheels oval. A
        // collider radius of 0.36 on a model wheel of 0.3 scales all axes by 1.2.
        pose = glm::scale(glm::translate(glm::mat4(1), at) * glm::mat4_cast(turn),
                          glm::vec3(wheel->radius / model.wheelRadius));
      }
      addParts(model.wheel, pose, bodyColour);
    }
  };
  auto colorOf = [](const engine::Renderer& r) {
    const engine::MaterialPtr m = r.sharedMaterial();
    return m ? m->color() : engine::Color::white;
  };
  // An object's colliders as shapes: solid ones only (trigger volumes are not seen).
  auto colliders = [&](const engine::GameObject& object, const engine::Color& color, bool children) {
    // `children` is set for bodies whose colliders may hang on child objects, and left off for a
    // renderer that stands for its own object alone.
    const auto boxes = children ? object.getComponentsInChildren<engine::BoxCollider>()
                                : object.getComponents<engine::BoxCollider>();
    for (engine::BoxCollider* box : boxes) {
      if (!box->enabled() || box->isTrigger()) continue;
      // The centre is in the collider's local space, so the translation comes after localToWorld
      // and before the scale.
      add(primitive(0),
          glm::scale(glm::translate(box->transform().localToWorld(), box->center()), box->size()), color);
    }
    const auto spheres = children ? object.getComponentsInChildren<engine::SphereCollider>()
                                  : object.getComponents<engine::SphereCollider>();
    for (engine::SphereCollider* sphere : spheres) {
      // The mesh has a radius of 0.5, hence the scale by twice the radius below.
      if (!sphere->enabled() || sphere->isTrigger()) continue;
      add(primitive(1),
          glm::scale(glm::translate(sphere->transform().localToWorld(), sphere->center()),
                     glm::vec3(2 * sphere->radius())),
          color);
    }
    const auto capsules = children ? object.getComponentsInChildren<engine::CapsuleCollider>()
                                   : object.getComponents<engine::CapsuleCollider>();
    for (engine::CapsuleCollider* capsule : capsules) {
      if (!capsule->enabled() || capsule->isTrigger()) continue;
      // A capsule is approximated by a stretched sphere. `direction` picks the long axis, and the
      // height never drops below the diameter: radius 0.5 with height 2 gives (1, 2, 1) along y,
      // with height 0.2 a plain ball.
      glm::vec3 size(2 * capsule->radius());
      size[capsule->direction()] = std::max(capsule->height(), 2 * capsule->radius());
      add(primitive(1),
          glm::scale(glm::translate(capsule->transform().localToWorld(), capsule->center()), size), color);
    }
  };
  // A soft dark patch on the ground under a vehicle, as wide as its box, turned with it.
  auto addShadow = [&](engine::World& w, const glm::mat4& toWorld, const engine::Bounds& bounds) {
    // The ray starts one unit above the centre of the bounds and looks 30 units down for ground
    // only. High in the air or over a gap it finds nothing and no shadow is drawn.
    const glm::vec3 centre(toWorld * glm::vec4(bounds.center, 1));
    const auto hit =
        w.physics().raycastSolid(centre + glm::vec3(0, 1, 0), {0, -1, 0}, 30, 1 << core::layers::Ground);
    if (!hit) return;
    const glm::vec3 forward = glm::vec3(toWorld[2]);
    // Only the heading is kept, so the patch does not tilt when the vehicle pitches or rolls.
    // Facing +z gives 0 and facing +x a quarter turn.
    const float yaw = std::atan2(forward.x, forward.z);
    const glm::vec3 size =
        bounds.size() * glm::vec3(glm::length(glm::vec3(toWorld[0])), 1, glm::length(forward));
    // Lifting the patch 0.07 along the ground's normal keeps it from flickering against the
    // surface.
    const glm::mat4 patch = glm::scale(
        glm::rotate(glm::translate(glm::mat4(1), hit->point + hit->normal * 0.07f), yaw, {0, 1, 0}),
        {size.x * 0.62f, 1, size.z * 0.58f});
    add(meshFor(shadow_), patch, kShadow);
  };
  for (engine::MeshRenderer* r : world.findObjectsOfType<engine::MeshRenderer>()) {
    if (!shown(*r, mask)) continue;
    const auto* filter = r->gameObject().getComponent<engine::MeshFilter>();
    // A model is used only together with a mesh, because the mesh's bounds decide its size. An
    // unknown name gives null and falls through to drawing the mesh itself.
    const Model* model =
        filter && filter->sharedMesh && !filter->model.empty() ? models_.find(filter->model) : nullptr;
    if (model) {
      addModel(*model, *r, filter->sharedMesh->bounds(), colorOf(*r));
      if (model->castsShadow) addShadow(world, r->transform().localToWorld(), filter->sharedMesh->bounds());
    } else if (filter && filter->sharedMesh) {
      add(meshFor(filter->sharedMesh), r->transform().localToWorld(), colorOf(*r));
      // The ground, and roads named as asphalt, get their surface's detail.
      const bool asphalt = filter->model == scenes::models::kAsphalt;
      // The surface kind is written into the draw just added. If `add` skipped it or filed it as
      // see-through, the last opaque entry is some other object, and comparing the vertex array
      // catches that.
      if ((asphalt || r->gameObject().layer() == core::layers::Ground) && !opaque_.empty() &&
          opaque_.back().vao == meshFor(filter->sharedMesh).vao) {
        const engine::Color c = colorOf(*r);
        opaque_.back().surface =
            static_cast<int>(asphalt ? SurfaceKind::Asphalt : surfaceKindOf(c.r, c.g, c.b));
      }
      const std::string_view prefix = scenes::models::kRoadPrefix;
      if (filter->model.starts_with(prefix)) {
        // The half width is written in the name straight after the prefix, so a name ending in
        // "6.5" gives 6.5. strtof returns 0 when no number follows.
        const float halfWidth = std::strtof(filter->model.c_str() + prefix.size(), nullptr);
        const RoadMarkings& paint = roadFor(filter->sharedMesh, halfWidth);
        // The four markings use the road's own transform because they are built from its mesh in
        // the same local space. Any that came out empty is skipped by `add`.
        add(meshFor(paint.lines), r->transform().localToWorld(), kRoadPaint);
        add(meshFor(paint.dark), r->transform().localToWorld(), kRoadChequer);
        add(meshFor(paint.kerbs), r->transform().localToWorld(), kKerbRed);
        add(meshFor(paint.kerbLight), r->transform().localToWorld(), kRoadPaint);
      }
    } else {
      colliders(r->gameObject(), colorOf(*r), false);  // no mesh: its collider's shape
    }
  }
  for (engine::SkinnedMeshRenderer* r : world.findObjectsOfType<engine::SkinnedMeshRenderer>()) {
    if (!shown(*r, mask) || !r->sharedMesh) continue;
    // The shared mesh is drawn as stored, with no bone movement applied.
    add(meshFor(r->sharedMesh), r->transform().localToWorld(), colorOf(*r));
  }
  // Bodies with nothing drawn (missiles, plain obstacles) show their colliders' shapes.
  const engine::Color bodyColor{0.75f, 0.75f, 0.8f, 1};
  for (engine::Rigidbody* body : world.findObjectsOfType<engine::Rigidbody>()) {
    engine::GameObject& object = body->gameObject();
    // A body with a renderer on it or below it is left to the loops above. This check also keeps
    // its colliders from being drawn over its real shape.
    if ((mask & (1u << object.layer())) == 0 || object.getComponentInChildren<engine::Renderer>()) continue;
    colliders(object, bodyColor, true);
  }
  // Blending needs the farthest first. The distance is taken to each draw's origin, so the order
  // is only approximate for large or overlapping shapes. eye_ must already be set for this frame.
  std::sort(transparent_.begin(), transparent_.end(), [this](const Draw& a, const Draw& b) {
    return glm::distance(glm::vec3(a.model[3]), eye_) > glm::distance(glm::vec3(b.model[3]), eye_);
  });
}

SceneStats SceneRenderer::draw(engine::World& world, int width, int height) {
  SceneStats stats;
  glViewport(0, 0, width, height);
  const engine::RenderSettings& look = engine::renderSettings(world);
  engine::Camera* camera = engine::Camera::main(world);
  if (!camera) {
    const auto cameras = engine::Camera::allCameras(world);
    if (!cameras.empty()) camera = cameras.front();
  }
  // A skybox's colour wins over the camera's background. The clear comes before the camera check,
  // so a world without a camera still gets a clean, single-coloured frame.
  engine::Color sky = camera ? camera->backgroundColor : engine::Color::black;
  if (look.skybox) sky = look.skybox->color();
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClearDepth(1);
  // glClear leaves the depth buffer alone while depth writes are off, so they are switched on
  // first.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Nothing was collected, so no mesh is marked as used and this frees all mesh buffers. They are
  // uploaded again once a camera returns.
  if (!camera) {
    releaseUnused();
    return stats;
  }

  // The engine's camera looks down +z (left-handed); OpenGL's down -z: flip z in view space.
  const engine::Transform& eye = camera->transform();
  eye_ = eye.position();
  // Move the eye to the origin, undo its rotation, then flip z. For an unturned camera at the
  // origin a point at (0, 0, 5) ends up at (0, 0, -5), in front of OpenGL's eye.
  view_ = glm::scale(glm::mat4(1), {1, 1, -1}) * glm::mat4_cast(glm::conjugate(eye.rotation())) *
          glm::translate(glm::mat4(1), -eye_);
  // A window squeezed to zero height would otherwise divide by zero.
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
  const glm::mat4 projection =
      camera->orthographic ? glm::ortho(-camera->orthographicSize * aspect, camera->orthographicSize * aspect,
                                        -camera->orthographicSize, camera->orthographicSize,
                                        camera->nearClipPlane, camera->farClipPlane)
                           : glm::perspective(glm::radians(camera->fieldOfView), aspect,
                                              camera->nearClipPlane, camera->farClipPlane);
  viewProjection_ = projection * view_;

  // The first enabled directional light; none gives a soft light from above.
  glm::vec3 lightDir = glm::normalize(glm::vec3(0.3f, -1, 0.4f));
  glm::vec3 lightColor(0.8f);
  for (engine::Light* light : world.findObjectsOfType<engine::Light>()) {
    if (!light->isActiveAndEnabled() || light->type != engine::LightType::Directional) continue;
    lightDir = glm::normalize(light->transform().forward());
    lightColor = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
    break;
  }
  // Ambient never below a dim floor, so the shaded sides of a track stay readable.
  const glm::vec3 ambient = glm::clamp(
      glm::vec3(look.ambientLight.r, look.ambientLight.g, look.ambientLight.b) * look.ambientIntensity,
      glm::vec3(0.3f), glm::vec3(1.0f));

  // Has to follow the eye_ update, which the sorting uses, and come before the drawing, as it may
  // upload meshes and records this frame's trail and wheel effects.
  collect(world, *camera);
  glEnable(GL_DEPTH_TEST);
  // The sky is drawn at depth 1, the same value the buffer is cleared to, so a strict less-than
  // test would reject it everywhere.
  glDepthFunc(GL_LEQUAL);
  // Meshes come in either winding and the z flip in the view mirrors them as well, so culling
  // would remove visible faces.
  glDisable(GL_CULL_FACE);
  glEnable(GL_PROGRAM_POINT_SIZE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniformMatrix4fv(uniform(program_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform3fv(uniform(program_, "uLightDir"), 1, glm::value_ptr(lightDir));
  glUniform3fv(uniform(program_, "uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(uniform(program_, "uAmbient"), 1, glm::value_ptr(ambient));
  glUniform3fv(uniform(program_, "uEye"), 1, glm::value_ptr(eye_));
  // Without fog the density is 0 and the shader's exponential is 1, which leaves the colour
  // untouched. With a density of 0.01, a point 100 units away keeps about 37% of its own colour.
  const glm::vec4 fog =
      look.fog ? glm::vec4(look.fogColor.r, look.fogColor.g, look.fogColor.b, look.fogDensity) : glm::vec4(0);
  glUniform4fv(uniform(program_, "uFog"), 1, glm::value_ptr(fog));
  const int modelAt = uniform(program_, "uModel");
  const int normalAt = uniform(program_, "uNormal");
  const int colorAt = uniform(program_, "uColor");
  const int glowAt = uniform(program_, "uGlow");
  const int surfaceAt = uniform(program_, "uSurface");
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, detail_);
  glUniform1i(uniform(program_, "uDetail"), 0);
  const int patternAt = uniform(program_, "uPattern");
  const int stickerAt = uniform(program_, "uSticker");
  const int accentAt = uniform(program_, "uAccent");
  const int stickerColourAt = uniform(program_, "uStickerColor");
  auto drawAll = [&](const std::vector<Draw>& draws) {
    for (const Draw& d : draws) {
      // The inverse transpose keeps normals perpendicular under uneven scaling, which stretching
      // models to their bounds produces often. It needs a matrix that can be inverted, so no axis
      // may be scaled to zero.
      const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
      glUniformMatrix4fv(modelAt, 1, GL_FALSE, glm::value_ptr(d.model));
      glUniformMatrix3fv(normalAt, 1, GL_FALSE, glm::value_ptr(normal));
      glUniform4f(colorAt, d.color.r, d.color.g, d.color.b, d.color.a);
      glUniform1f(glowAt, d.glow ? 1.0f : 0.0f);
      glUniform1i(surfaceAt, d.surface);
      glUniform1i(patternAt, d.paint.pattern);
      glUniform1i(stickerAt, d.paint.sticker);
      // The pattern and sticker numbers are sent for each draw, so an unpainted object does not
      // inherit the last car's paint. The two colours may stay stale, because the shader reads
      // them only when the number is above 0.
      if (d.paint.pattern > 0) {
        const glm::vec3 accent = paintAccent(d.color);
        glUniform3fv(accentAt, 1, glm::value_ptr(accent));
      }
      if (d.paint.sticker > 0) {
        const glm::vec3 sticker = stickerColour(d.paint.sticker, d.color);
        glUniform3fv(stickerColourAt, 1, glm::value_ptr(sticker));
      }
      glBindVertexArray(d.vao);
      glDrawArrays(GL_TRIANGLES, 0, d.count);
      ++stats.drawCalls;
      stats.triangles += d.count / 3;
    }
  };
  drawAll(opaque_);
  // The sky after the solid scene, on the far plane: only the pixels nothing covers are shaded.
  if (!camera->orthographic) {
    // Scaled so that the strongest channel is 1: the sun keeps the light's tint whatever its
    // intensity. A light of zero intensity falls back to white, avoiding a division by zero.
    const glm::vec3 sun = glm::length(lightColor) > 0
                              ? lightColor / std::max({lightColor.r, lightColor.g, lightColor.b})
                              : glm::vec3(1);
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    const glm::mat4 inverse = glm::inverse(viewProjection_);
    glUniformMatrix4fv(uniform(skyProgram_, "uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3f(uniform(skyProgram_, "uSky"), sky.r, sky.g, sky.b);
    glUniform3fv(uniform(skyProgram_, "uEye"), 1, glm::value_ptr(eye_));
    const glm::vec3 toSun = -lightDir;
    glUniform3fv(uniform(skyProgram_, "uSunDir"), 1, glm::value_ptr(toSun));
    glUniform3fv(uniform(skyProgram_, "uSunColor"), 1, glm::value_ptr(sun));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    // The see-through pass uses uniform locations that belong to this program, so it has to be
    // active again.
    glUseProgram(program_);
    ++stats.drawCalls;
  }
  // See-through surfaces are tested against the depth buffer but do not write to it, so one does
  // not hide another drawn after it.
  glDepthMask(GL_FALSE);
  drawAll(transparent_);
  glDepthMask(GL_TRUE);
  const EffectStats effects = effects_.draw(world, viewProjection_, eye_);
  stats.drawCalls += effects.drawCalls;
  stats.points += effects.points;
  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
  // The draw lists hold bare vertex array names, so freeing buffers has to wait until all the
  // passes are done.
  releaseUnused();
  return stats;
}

}  // namespace frontend
