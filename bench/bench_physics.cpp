// Physics steps: five hovering ships casting a ray each over a 20,000-triangle track, and 100
// dynamic bodies resting on the ground. Each runs our PhysicsWorld (wrapper, contact events,
// callbacks) side by side with a raw Bullet world holding the same bodies, stepped the same way
// in the same iterations; the "ratio" counter is our time over Bullet's alone.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/world.hpp"

namespace {

using engine::Vec3;
using Clock = std::chrono::steady_clock;

// Both worlds and the hover rule share this step: 50 steps make one simulated second.
constexpr float kStep = 0.02f;

// Counts contact callbacks, as a game component would receive them.
class ContactCounter : public engine::Component {
 public:
  int contacts = 0;
  // Adds contact points rather than calls: one callback carrying four contacts adds 4.
  void onCollisionEnter(const engine::Collision& c) override {
    contacts += static_cast<int>(c.contacts.size());
  }
  void onCollisionStay(const engine::Collision& c) override {
    contacts += static_cast<int>(c.contacts.size());
  }
};

// Bullet's world set up as engine/physics sets up its own.
struct RawWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  // Bullet keeps raw pointers to shapes and objects, so they are owned here. Shapes are declared
  // before objects and therefore outlive them on destruction.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  // Non-owning, in order of addBody calls, so index i is the i-th dynamic body; statics are left
  // out.
  std::vector<btRigidBody*> bodies;
  // Stores pointers into the two vectors below, which must not be resized once it is built.
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<float> meshVertices;
  std::vector<int> meshIndices;

  RawWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // With 0, every overlapping contact is pushed apart by split impulse, which corrects position
    // without adding velocity; Bullet's default leaves shallow overlaps to the velocity solver.
    world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
    // Only active objects get their bounding boxes refreshed each step, so the sleeping statics
    // cost nothing here.
    world.setForceUpdateAllAabbs(false);
  }
  ~RawWorld() {
    // The members declared after the world are destroyed before it, so each object must leave the
    // world while it is still alive.
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }
  void addStatic(std::unique_ptr<btCollisionShape> shape, const btVector3& at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    o->setActivationState(ISLAND_SLEEPING);
    // The bounding box is computed on adding and not refreshed for a sleeping object, so shape and
    // transform have to be set first.
    world.addCollisionObject(o.get());
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(o));
  }
  // `thinnest` is half the body's smallest side, or a ball's radius. It sets when Bullet sweeps a
  // fast body to stop it tunnelling: 0.5 gives a threshold of 0.125 m per step, about 6.3 m/s at
  // this step length.
  btRigidBody& addBody(std::unique_ptr<btCollisionShape> shape, float mass, const btVector3& at, bool gravity,
                       float thinnest) {
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
    auto body = std::make_unique<btRigidBody>(info);
    // A body that fell asleep would drop out of the solver, and the resting steps would then
    // measure almost nothing.
    body->forceActivationState(DISABLE_DEACTIVATION);
    body->setCcdMotionThreshold(0.25f * thinnest);
    body->setCcdSweptSphereRadius(0.98f * thinnest);
    world.addRigidBody(body.get());
    // Must follow addRigidBody, which overwrites the body's gravity with the world's.
    if (!gravity) body->setGravity(btVector3(0, 0, 0));
    btRigidBody& ref = *body;
    bodies.push_back(body.get());
    shapes.push_back(std::move(shape));
    objects.push_back(std::move(body));
    return ref;
  }
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Steps both worlds once per iteration, taking turns at going first so that neither gains from
// the other's warm caches; the iteration time is ours.
template <class Ours, class Raw>
void alternate(benchmark::State& state, const Ours& stepOurs, const Raw& stepRaw) {
  double ours = 0, raw = 0;
  bool oursFirst = true;
  for (auto _ : state) {
    const auto timed = [](const auto& step) {
      const auto start = Clock::now();
      step();
      return seconds(Clock::now() - start);
    };
    double o = 0, r = 0;
    if (oursFirst) {
      o = timed(stepOurs);
      r = timed(stepRaw);
    } else {
      r = timed(stepRaw);
      o = timed(stepOurs);
    }
    // Flipped after each iteration, so over an even number of iterations each world goes first
    // equally often.
    oursFirst = !oursFirst;
    ours += o;
    raw += r;
    // Takes effect through UseManualTime on the registrations; without it the raw world's step
    // would count towards the reported time too.
    state.SetIterationTime(o);
  }
  const double steps = static_cast<double>(state.iterations());
  // Seconds to microseconds per step: 0.5 s over 1,000 steps reports 500.
  state.counters["ours_us"] = ours / steps * 1e6;
  state.counters["raw_us"] = raw / steps * 1e6;
  // A ratio of totals, not a mean of per-step ratios, so one odd step weighs little; 1.2 means our
  // step takes 20% longer.
  state.counters["ratio"] = raw > 0 ? ours / raw : 0;
}

// --- 100 dynamic bodies -------------------------------------------------------------------------

void BM_Step100DynamicBodies(benchmark::State& state) {
  engine::World world;
  auto& physics = world.physics();
  RawWorld raw;
  auto& ground = world.createObject("ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {100, 1, 100}});
  // Bullet takes half extents where BoxColliderDef takes full sizes. The slab is 1 m thick and
  // centred at -0.5, which puts its top at y = 0.
  raw.addStatic(std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50)), btVector3(0, -0.5f, 0));
  for (int i = 0; i < 100; ++i) {
    const int row = i / 10;  // ten rows of ten
    const int column = i % 10;
    // Body 37 is row 3, column 7, and starts at (3.5, 0.9, -2.5). The 1.5 m spacing leaves gaps of
    // 0.5 m between bodies 1 m wide, so they land without piling up.
    const Vec3 at(static_cast<float>(column) * 1.5f - 7, 0.6f + static_cast<float>(row) * 0.1f,
                  static_cast<float>(row) * 1.5f - 7);
    auto& o = world.createObject("body");
    o.transform().setPosition(at);
    const bool ball = i % 2 == 0;
    if (ball) {
      o.addComponent<engine::SphereCollider>();
      raw.addBody(std::make_unique<btSphereShape>(0.5f), 1, btVector3(at.x, at.y, at.z), true, 0.5f);
    } else {
      o.addComponent<engine::BoxCollider>();
      auto box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
      box->setMargin(0.04f);
      raw.addBody(std::move(box), 1, btVector3(at.x, at.y, at.z), true, 0.5f);
    }
    // The raw bodies are built without damping, so angular drag is switched off to match.
    o.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.angularDrag = 0});
    o.addComponent<ContactCounter>();
  }
  // Let them land: the measured steps are resting contacts, one pair per body at least.
  for (int i = 0; i < 100; ++i) {
    // 100 steps are 2 s of simulation; the highest row falls 1 m, which takes under half a second,
    // leaving the rest for settling.
    physics.physicsStep(kStep);
    physics.afterPhysicsStep();
    // Zero substeps makes Bullet take exactly one step of kStep instead of dividing the time into
    // its own 1/60 s steps.
    raw.world.stepSimulation(kStep, 0);
  }
  auto stepOurs = [&] {
    physics.physicsStep(kStep);
    physics.afterPhysicsStep();
  };
  auto stepRaw = [&] { raw.world.stepSimulation(kStep, 0); };
  alternate(state, stepOurs, stepRaw);
  state.counters["pairs"] = physics.stats().touchingPairs;
}
// The minimum time counts manual time, that is our steps alone, so the run lasts longer than 2 s
// by the raw steps.
BENCHMARK(BM_Step100DynamicBodies)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// --- 5 hovering ships over a 20,000-triangle track --------------------------------------------------

// Rolling ground: 100 x 100 cells of two triangles over 500 m.
void buildTrack(std::vector<Vec3>& vertices, std::vector<std::uint32_t>& indices) {
  constexpr int cells = 100;
  constexpr float size = 500;
  // Inclusive bounds, since 100 cells need 101 vertices a side: 10,201 in all, 5 m apart, from
  // -250 to 250.
  for (int i = 0; i <= cells; ++i) {
    for (int j = 0; j <= cells; ++j) {
      const float x = -size / 2 + size * static_cast<float>(i) / cells;
      const float z = -size / 2 + size * static_cast<float>(j) / cells;
      vertices.push_back({x, 2 * std::sin(x * 0.05f) * std::cos(z * 0.04f), z});
    }
  }
  // Matches the push order above, with j running fastest: at(2, 3) is 2 * 101 + 3 = 205.
  const auto at = [](int i, int j) { return static_cast<std::uint32_t>(i * (cells + 1) + j); };
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      // Both triangles of a cell are wound so that their normals point up, towards the ships.
      indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
      indices.insert(indices.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
    }
  }
}

// The hover rule of the ships: hold 1.5 m over the ground along its normal, push forward.
Vec3 hoverAcceleration(bool hit, float height, const Vec3& normal, float& integral, float& last) {
  // With no ground in reach the ship only drops, and the controller's state stays as it was.
  if (!hit) return {0, -80, 0};
  const float error = 1.5f - height;
  integral += error * kStep;
  // `last` starts at 0, so the first error counts as a jump: at height 2 the error is -0.5, the
  // derivative -25, and the clamp below cuts the sum to -1.
  const float derivative = (error - last) / kStep;
  last = error;
  const float percent = std::clamp(error * 0.8f + integral * 0.0002f + derivative * 0.2f, -1.0f, 1.0f);
  // The pull of 20 per metre acts in place of gravity, which the ships have switched off. On level
  // ground it balances the thrust near 1.38 m while the integral is small. The constant 17 forward
  // against a drag of 1 levels off at about 17 m/s.
  return normal * (300 * percent) - normal * (20 * height) + Vec3(0, 0, 17);
}

void BM_Step5HoveringShips(benchmark::State& state) {
  engine::World world;
  auto& physics = world.physics();
  RawWorld raw;
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> indices;
  buildTrack(vertices, indices);
  world.createObject("track").addComponent<engine::MeshCollider>(vertices, indices);
  for (const Vec3& v : vertices) raw.meshVertices.insert(raw.meshVertices.end(), {v.x, v.y, v.z});
  // Copied to int because the Bullet array takes signed indices; the largest, 10,200, fits easily.
  raw.meshIndices.assign(indices.begin(), indices.end());
  raw.mesh = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices.size() / 3), raw.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
      static_cast<int>(vertices.size()), raw.meshVertices.data(), 3 * static_cast<int>(sizeof(float)));
  // The two flags ask for quantized bounding boxes and for the triangle tree to be built now,
  // outside the timed steps.
  raw.addStatic(std::make_unique<btBvhTriangleMeshShape>(raw.mesh.get(), true, true), btVector3(0, 0, 0));

  std::vector<engine::Rigidbody*> ships;
  for (int i = 0; i < 5; ++i) {
    // Five ships abreast, at x from -12 to 12, start 50 m inside the track's edge.
    const Vec3 at(static_cast<float>(i) * 6 - 12, 2, -200);
    auto& o = world.createObject("ship");
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1, 0.5f, 2}});
    ships.push_back(&o.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.drag = 1, .useGravity = false}));
    o.addComponent<ContactCounter>();
    auto box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.25f, 1));
    // Set explicitly because Bullet's constructor may choose a smaller margin for a box this thin.
    box->setMargin(0.04f);
    raw.addBody(std::move(box), 1, btVector3(at.x, at.y, at.z), false, 0.25f);
  }
  // Slots 0 to 4 belong to our ships and 5 to 9 to the raw ones, so neither world's controller
  // disturbs the other's.
  std::vector<float> integral(10, 0), last(10, 0);

  // Ships that reach the end of the track start again at its beginning, in both worlds.
  auto stepOurs = [&] {
    for (int i = 0; i < 5; ++i) {
      engine::Rigidbody& ship = *ships[i];
      // A ship at z = 200.3 reappears at -199.7 with its velocity kept, so any number of
      // iterations stays on the mesh.
      if (ship.position().z > 200) ship.transform().setPosition(ship.position() - Vec3(0, 0, 400));
      const auto hit = physics.raycast(ship.position(), {0, -1, 0}, 10);
      ship.addForce(hoverAcceleration(hit.has_value(), hit ? hit->distance : 0,
                                      hit ? hit->normal : Vec3(0, 1, 0), integral[i], last[i]),
                    engine::ForceMode::Acceleration);
    }
    physics.physicsStep(kStep);
    physics.afterPhysicsStep();
  };
  auto stepRaw = [&] {
    for (int i = 0; i < 5; ++i) {
      btRigidBody& ship = *raw.bodies[i];
      if (ship.getWorldTransform().getOrigin().z() > 200) {
        btTransform moved = ship.getWorldTransform();
        moved.getOrigin() -= btVector3(0, 0, 400);
        ship.setWorldTransform(moved);
        // Bullet stores this transform separately, so it has to jump along with the world
        // transform.
        ship.setInterpolationWorldTransform(moved);
      }
      // The same drag as the Rigidbody's: v / (1 + dt * drag).
      ship.setLinearVelocity(ship.getLinearVelocity() / (1 + kStep));
      const btVector3 from = ship.getWorldTransform().getOrigin();
      const btVector3 to = from - btVector3(0, 10, 0);
      btCollisionWorld::ClosestRayResultCallback ray(from, to);
      raw.world.rayTest(from, to, ray);
      const btVector3 n = ray.m_hitNormalWorld;
      // The fraction is along a 10 m ray, so 0.14 means a height of 1.4 m; after a miss the height
      // and normal go unused.
      const Vec3 a = hoverAcceleration(ray.hasHit(), ray.m_closestHitFraction * 10, Vec3(n.x(), n.y(), n.z()),
                                       integral[5 + i], last[5 + i]);
      // Dividing by the inverse mass turns the acceleration into a force, as
      // ForceMode::Acceleration does for our ships. Bullet clears it after the step, so it is
      // applied anew each time.
      ship.applyCentralForce(btVector3(a.x, a.y, a.z) / ship.getInvMass());
    }
    raw.world.stepSimulation(kStep, 0);
  };
  // One simulated second lets the jolt of the first controller steps die down before timing
  // starts.
  for (int i = 0; i < 50; ++i) {
    stepOurs();
    stepRaw();
  }
  alternate(state, stepOurs, stepRaw);
  // This is world height from the last step, so it includes the ground's own rise or dip of up to
  // 2 m.
  state.counters["height"] = ships[0]->position().y;  // hovering about 1.5 m over the rolling track
}
BENCHMARK(BM_Step5HoveringShips)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
