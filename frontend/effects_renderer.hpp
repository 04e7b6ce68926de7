#pragma once
// The 3D view's effects, drawn after the solid scene from what the games already drive: particle
// systems as soft sprites left behind where their emitter was when each was born (a thruster's
// flame streams out behind a moving ship, an explosion bursts round where it went off, bright
// ones glow additively), trails and line renderers as ribbons facing the camera, a trail behind
// every model that leaves one (missiles), the spot a projector (the paint shop's brush) throws on
// what it points at, and dust or tyre smoke from wheels that slide. The effects keep only their
// own looks between frames (recent positions, puffs in the air), never game state. Needs a
// current OpenGL 3.3 context.

#include <deque>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <vector>

#include "engine/object.hpp"
#include "engine/render/color.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace frontend {

struct EffectStats {
  int drawCalls = 0;
  int points = 0;
};

class EffectsRenderer {
 public:
  EffectsRenderer();
  ~EffectsRenderer();
  EffectsRenderer(const EffectsRenderer&) = delete;
  EffectsRenderer& operator=(const EffectsRenderer&) = delete;

  /// This frame's position of a model that leaves a trail (`seconds` long, `width` wide).
  void trailPoint(engine::GameObject& owner, glm::vec3 at, const engine::Color& color, float width,
                  float seconds);
  /// A wheel touching the ground at `at` this frame, sliding by `slide` (0 grips, 1 slides hard).
  void wheelContact(const void* wheel, glm::vec3 at, float slide);
  /// Draws every effect of the frame with the camera's view-projection from `eye`.
  EffectStats draw(engine::World& world, const glm::mat4& viewProjection, glm::vec3 eye);

 private:
  struct Pose {
    double time;
    glm::vec3 position;
    glm::quat rotation;
  };
  struct Emitter {
    engine::Ref<engine::GameObject> object{};
    std::deque<Pose> path{};  // oldest first, a lifetime long
  };
  struct Ribbon {
    engine::Ref<engine::GameObject> object{};
    std::vector<std::pair<double, glm::vec3>> points{};  // game time, position
    int clears = 0;
    engine::Color color = engine::Color::white;
    float width = 0.3f;
    float seconds = 0.5f;
    bool fed = false;  // given a point this frame
  };
  struct Puff {
    glm::vec3 position;
    double born;
    float strength;
  };

  struct Vertex {
    glm::vec3 position;
    glm::vec4 color;
    float size;
  };
  void particles(engine::World& world, glm::vec3 eye, std::vector<Vertex>& soft, std::vector<Vertex>& bright);
  void ribbons(engine::World& world, glm::vec3 eye, std::vector<Vertex>& strips);
  void projections(engine::World& world, glm::vec3 eye, std::vector<Vertex>& soft);
  void dust(double now, glm::vec3 eye, std::vector<Vertex>& soft);
  void upload(const std::vector<Vertex>& vertices);

  unsigned program_ = 0;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  std::map<const void*, Emitter> emitters_;
  std::map<const void*, Ribbon> ribbons_;   // the models' trails, by object
  std::map<const void*, Ribbon> trails_;    // the games' trail renderers
  std::map<const void*, double> lastPuff_;  // per wheel
  std::vector<Puff> puffs_;
  double now_ = 0;
};

}  // namespace frontend
