// The hover race's physics as a plain Bullet program, the yardstick for bench_hover_race: five
// ships on "Marcury"'s track mesh (its surface and walls, built from the same centre line as the
// race scene), three laps at the level's pace. Each ship casts its hover ray every step; the
// player's ship is a dynamic body held up by a PID hover and pushed along the line, the four AI
// ships are kinematic bodies carried round it in their lanes. Every ship has a sensor sphere,
// and the waypoints, the finish line and the lap checker are boxes across the track; sensors and
// line boxes are ghost objects whose overlaps are read every step. No engine and no game code
// runs in the loop: the track's triangles and the trigger places come from the scene's geometry
// functions, and only while setting up.
//
// Reports game seconds simulated per wall second, like bench_hover_race.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "scenes/space/centre_line.hpp"
#include "scenes/space/race_levels.hpp"
#include "scenes/space/race_ships.hpp"
#include "scenes/space/race_track.hpp"
#include "scenes/space/track_geometry.hpp"

namespace {

using scenes::space::CentreLine;
using scenes::space::TrackDimensions;
using scenes::space::TriangleMesh;

constexpr float kStep = 0.02f;
constexpr float kLineSpacing = 4;  // as the race scene samples its centre line
constexpr int kLaps = 3;
const btVector3 kHullHalf(1.2f, 0.5f, 2.2f);
constexpr float kSensorRadius = 1.2f;
constexpr float kHoverHeight = 1.5f;
constexpr float kMaxGroundDist = 5;
constexpr float kHoverForce = 300;
constexpr float kHoverGravity = 20;

btVector3 bt(const engine::Vec3& v) { return {v.x, v.y, v.z}; }

btQuaternion bt(const engine::Quat& q) { return {q.x, q.y, q.z, q.w}; }

// Sensors and line boxes need overlap only: their pairs skip contact generation, and their
// overlaps are read from the ghost objects' bounds.
void skipSensorPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                     const btDispatcherInfo& info) {
  const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!o0->hasContactResponse() || !o1->hasContactResponse()) return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The track's triangles, kept alive with their shape.
struct Mesh {
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  std::unique_ptr<btCollisionObject> object;
};

struct Pid {
  float integral = 0, last = 0;
  float seek(float target, float current, float dt) {
    const float p = target - current;
    integral += p * dt;
    const float d = (p - last) / dt;
    last = p;
    return std::clamp(p * 0.8f + integral * 0.0002f + d * 0.2f, -1.0f, 1.0f);
  }
};

struct Ship {
  std::unique_ptr<btBoxShape> hull;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btPairCachingGhostObject> sensor;
  Pid pid;
  float along = 0;  // distance along the centre line
  float lane = 0;
  float pace = 0;
  bool player = false;
  int overlaps = 0;
};

class RawRace {
 public:
  RawRace() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, 0, 0));
    dispatcher_.setNearCallback(&skipSensorPairs);
    broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
    const scenes::space::RaceLevel& level = *scenes::space::findRaceLevel("Marcury");
    line_ = std::make_unique<CentreLine>(level.shape, kLineSpacing);
    const TrackDimensions dims;
    addMesh(scenes::space::surfaceMesh(*line_, dims));
    addMesh(scenes::space::wallMesh(*line_, dims, -1));
    addMesh(scenes::space::wallMesh(*line_, dims, 1));
    const scenes::space::TrackPlan plan = scenes::space::planTrack(line_->length(), dims);
    std::vector<float> lines = plan.waypoints;
    lines.push_back(0);
    lines.push_back(plan.lapChecker);
    lineBox_ = std::make_unique<btBoxShape>(btVector3(dims.halfWidth + dims.wallThickness, 2.5f, 1.5f));
    for (float along : lines) {
      auto ghost = std::make_unique<btPairCachingGhostObject>();
      ghost->setCollisionShape(lineBox_.get());
      ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                               btCollisionObject::CF_STATIC_OBJECT);
      ghost->setWorldTransform(
          btTransform(bt(scenes::space::trackRotation(*line_, along)),
                      bt(scenes::space::trackPoint(*line_, along, 0, 0)) + btVector3(0, 2.5f, 0)));
      world_.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                                btBroadphaseProxy::KinematicFilter | btBroadphaseProxy::DefaultFilter);
      lineGhosts_.push_back(std::move(ghost));
    }
    sensorShape_ = std::make_unique<btSphereShape>(kSensorRadius);
    const float paces[] = {level.aiPace, level.aiPace * 0.97f, level.aiPace * 0.94f, level.aiPace * 0.91f};
    addShip(true, plan.grid[0].x, plan.grid[0].y, level.aiPace);
    for (int i = 0; i < 4; ++i)
      addShip(false, plan.grid[static_cast<std::size_t>(i) + 1].x,
              plan.grid[static_cast<std::size_t>(i) + 1].y, paces[i]);
  }

  ~RawRace() {
    for (auto& ship : ships_) {
      world_.removeCollisionObject(ship.sensor.get());
      world_.removeRigidBody(ship.body.get());
    }
    for (auto& ghost : lineGhosts_) world_.removeCollisionObject(ghost.get());
    for (auto& mesh : meshes_) world_.removeCollisionObject(mesh.object.get());
  }

  // Runs until the player's ship has done its laps; gives the game seconds simulated.
  double run() {
    double seconds = 0;
    const float goal = kLaps * line_->length();
    while (ships_.front().along < goal && seconds < 600) {
      step();
      seconds += kStep;
    }
    return seconds;
  }

  int overlaps() const {
    int n = 0;
    for (const Ship& ship : ships_) n += ship.overlaps;
    return n;
  }

 private:
  void addMesh(const TriangleMesh& data) {
    Mesh& mesh = meshes_.emplace_back();
    for (const engine::Vec3& v : data.vertices) mesh.vertices.insert(mesh.vertices.end(), {v.x, v.y, v.z});
    mesh.indices.assign(data.triangles.begin(), data.triangles.end());
    mesh.array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh.indices.size() / 3), mesh.indices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(mesh.vertices.size() / 3), mesh.vertices.data(),
        3 * static_cast<int>(sizeof(btScalar)));
    mesh.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.array.get(), true, true);
    mesh.object = std::make_unique<btCollisionObject>();
    mesh.object->setCollisionShape(mesh.shape.get());
    mesh.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world_.addCollisionObject(mesh.object.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }

  void addShip(bool player, float along, float lane, float pace) {
    Ship& ship = ships_.emplace_back();
    ship.player = player;
    ship.along = along;
    ship.lane = lane;
    ship.pace = pace;
    ship.hull = std::make_unique<btBoxShape>(kHullHalf);
    const float mass = player ? scenes::space::kShipMass : 0;
    btVector3 inertia(0, 0, 0);
    if (player) ship.hull->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, ship.hull.get(), inertia);
    info.m_startWorldTransform = frameAt(along, lane);
    ship.body = std::make_unique<btRigidBody>(info);
    ship.body->setActivationState(DISABLE_DEACTIVATION);
    ship.body->setAngularFactor(btVector3(0, 1, 0));
    if (!player)
      ship.body->setCollisionFlags(ship.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Hover rays look for the track only: the ships are in groups of their own.
    world_.addRigidBody(ship.body.get(),
                        player ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::KinematicFilter,
                        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                            (player ? 0 : btBroadphaseProxy::KinematicFilter));
    ship.sensor = std::make_unique<btPairCachingGhostObject>();
    ship.sensor->setCollisionShape(sensorShape_.get());
    ship.sensor->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
    ship.sensor->setWorldTransform(ship.body->getWorldTransform());
    world_.addCollisionObject(ship.sensor.get(), btBroadphaseProxy::SensorTrigger,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }

  btTransform frameAt(float along, float lane) const {
    const scenes::space::TrackFrame f = line_->at(along);
    return btTransform(bt(scenes::space::trackRotation(*line_, along)),
                       bt(f.position + f.right * lane) + btVector3(0, kHoverHeight, 0));
  }

  // Hover ray: the ground's distance and normal under the ship, if within reach.
  bool ground(const btVector3& from, btScalar& distance, btVector3& normal) const {
    const btVector3 to = from - btVector3(0, kMaxGroundDist, 0);
    btCollisionWorld::ClosestRayResultCallback hit(from, to);
    hit.m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
    hit.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
    world_.rayTest(from, to, hit);
    if (!hit.hasHit()) return false;
    distance = hit.m_closestHitFraction * kMaxGroundDist;
    normal = hit.m_hitNormalWorld;
    return true;
  }

  void step() {
    for (Ship& ship : ships_) {
      btTransform pose = ship.body->getWorldTransform();
      btScalar height = 0;
      btVector3 normal(0, 1, 0);
      const bool onGround = ground(pose.getOrigin(), height, normal);
      if (ship.player) {
        // Hover on the ray, and push toward a point ahead on the centre line.
        btVector3 acceleration(0, 0, 0);
        if (onGround) {
          acceleration += normal * kHoverForce * ship.pid.seek(kHoverHeight, height, kStep);
          acceleration -= normal * kHoverGravity * height;
        }
        const btVector3 target = frameAt(ship.along + 20, 0).getOrigin();
        btVector3 toward = target - pose.getOrigin();
        toward.setY(0);
        const btVector3 wanted = toward.normalized() * ship.pace;
        btVector3 v = ship.body->getLinearVelocity();
        const btVector3 flat(v.x(), 0, v.z());
        acceleration += (wanted - flat) * 2.0f;
        ship.body->applyCentralForce(acceleration * scenes::space::kShipMass);
        const scenes::space::TrackFrame f = line_->at(ship.along);
        ship.along += std::max<btScalar>(0, ship.body->getLinearVelocity().dot(bt(f.forward))) * kStep;
      } else {
        ship.along += ship.pace * kStep;
        btTransform next = frameAt(ship.along, ship.lane);
        if (onGround) next.getOrigin() += btVector3(0, kHoverHeight - height, 0) * 0.5f;
        ship.body->setWorldTransform(next);
        ship.body->setInterpolationWorldTransform(next);
      }
      ship.sensor->setWorldTransform(ship.body->getWorldTransform());
    }
    world_.stepSimulation(kStep, 0);
    for (Ship& ship : ships_) ship.overlaps += ship.sensor->getNumOverlappingObjects();
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btGhostPairCallback ghostPairs_;
  std::unique_ptr<CentreLine> line_;
  std::vector<Mesh> meshes_;
  std::unique_ptr<btBoxShape> lineBox_;
  std::unique_ptr<btSphereShape> sensorShape_;
  std::vector<std::unique_ptr<btPairCachingGhostObject>> lineGhosts_;
  std::vector<Ship> ships_;
};

void BM_RawBulletHoverRace(benchmark::State& state) {
  double gameSeconds = 0, wallSeconds = 0, stepSeconds = 0;
  int overlaps = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto begin = Clock::now();
    RawRace race;
    const auto built = Clock::now();
    gameSeconds += race.run();
    overlaps += race.overlaps();
    const auto end = Clock::now();
    wallSeconds += std::chrono::duration<double>(end - begin).count();
    stepSeconds += std::chrono::duration<double>(end - built).count();
  }
  // The whole race, track build included (as bench_hover_race times its scene load), and the
  // steps alone.
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["steps_only_game_s_per_wall_s"] = gameSeconds / stepSeconds;
  state.counters["game_s_per_race"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["sensor_overlaps_per_race"] = overlaps / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RawBulletHoverRace)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
