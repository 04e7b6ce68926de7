#pragma once
// Small scenes for the physics tests: a world stepping once per frame, ground, balls, and a
// probe component that records the contact hooks it receives.

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/world.hpp"

namespace physics_test {

using engine::Vec3;

/// One physics step (0.02 s) per frame, so a frame is a step.
inline engine::WorldOptions stepPerFrame() {
  engine::WorldOptions options;
  options.frameTime = 0.02f;
  return options;
}

/// Records hooks as "Kind:other object" in the order they arrive.
class Probe : public engine::Component {
 public:
  std::vector<std::string> events;
  std::vector<engine::Collision> collisions;  // copies; pointers valid only during the call
  /// Also records "receiver>Kind:other" here, for probes that may be destroyed before reading.
  std::vector<std::string>* journal = nullptr;

  void onTriggerEnter(engine::Collider& other) override { add("TriggerEnter", other); }
  void onTriggerStay(engine::Collider& other) override { add("TriggerStay", other); }
  void onTriggerExit(engine::Collider& other) override { add("TriggerExit", other); }
  void onCollisionEnter(const engine::Collision& c) override { add("CollisionEnter", *c.collider, &c); }
  void onCollisionStay(const engine::Collision& c) override { add("CollisionStay", *c.collider, &c); }
  void onCollisionExit(const engine::Collision& c) override { add("CollisionExit", *c.collider, &c); }

  int count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }
  /// Events with runs of the same entry folded: {"A", "B", "B", "C"} reads "A B* C".
  std::string folded() const {
    std::string out;
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (i > 0 && events[i] == events[i - 1]) {
        if (out.back() != '*') out += '*';
        continue;
      }
      if (!out.empty()) out += ' ';
      out += events[i];
    }
    return out;
  }

 private:
  void add(const char* kind, engine::Collider& other, const engine::Collision* c = nullptr) {
    events.push_back(std::string(kind) + ":" + other.gameObject().name());
    if (journal) journal->push_back(gameObject().name() + ">" + events.back());
    if (c) collisions.push_back(*c);
  }
};

inline engine::GameObject& addGround(engine::World& world, float topY = 0, int layer = 0) {
  auto& ground = world.createObject("ground");
  ground.setLayer(layer);
  ground.transform().setPosition({0, topY - 0.5f, 0});
  ground.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {200, 1, 200}});
  return ground;
}

inline engine::GameObject& addBall(engine::World& world, const std::string& name, const Vec3& position,
                                   engine::RigidbodyDef body = {}) {
  auto& ball = world.createObject(name);
  ball.transform().setPosition(position);
  ball.addComponent<engine::SphereCollider>();
  ball.addComponent<engine::Rigidbody>(body);
  return ball;
}

/// A flat square of triangles in the xz plane at height y, `cells` by `cells`.
inline void flatGrid(float half, int cells, float y, std::vector<Vec3>& vertices,
                     std::vector<std::uint32_t>& indices) {
  vertices.clear();
  indices.clear();
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j)
      vertices.push_back({-half + 2 * half * i / cells, y, -half + 2 * half * j / cells});
  const auto at = [cells](int i, int j) { return static_cast<std::uint32_t>(i * (cells + 1) + j); };
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
      indices.insert(indices.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
    }
  }
}

}  // namespace physics_test
