#pragma once
// A rigid body simulated by the physics world. Colliders on its object and below it (down to
// the next Rigidbody) form its shape; wheels below it drive it.
//
// Units: metres, kilograms, seconds; angular velocity in radians per second. Forces are
// gathered between steps and applied at the next physics step, so velocity() reads the value
// of the last step (or of the last setVelocity) until then.

#include <cstdint>
#include <optional>

#include "engine/component.hpp"
#include "engine/transform.hpp"

namespace engine {

namespace detail {
struct BodyRecord;
}

/// How addForce and addTorque treat their vector.
enum class ForceMode {
  Force,           // newtons (newton metres): divided by mass (inertia), acts over the step
  Acceleration,    // metres per second squared: mass ignored, acts over the step
  Impulse,         // newton seconds: divided by mass (inertia), applied at once
  VelocityChange,  // metres per second: mass ignored, applied at once
};

/// Flags for Rigidbody::setConstraints; freezes act along and about the world axes.
struct RigidbodyConstraints {
  static constexpr unsigned None = 0;
  static constexpr unsigned FreezePositionX = 1u << 1;
  static constexpr unsigned FreezePositionY = 1u << 2;
  static constexpr unsigned FreezePositionZ = 1u << 3;
  static constexpr unsigned FreezeRotationX = 1u << 4;
  static constexpr unsigned FreezeRotationY = 1u << 5;
  static constexpr unsigned FreezeRotationZ = 1u << 6;
  static constexpr unsigned FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
  static constexpr unsigned FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
  static constexpr unsigned FreezeAll = FreezePosition | FreezeRotation;
};

/// Definition with defaults for addComponent<Rigidbody>(RigidbodyDef{...}).
struct RigidbodyDef {
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  unsigned constraints = RigidbodyConstraints::None;
};

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  explicit Rigidbody(const RigidbodyDef& def);
  ~Rigidbody() override;

  // --- properties ---------------------------------------------------------------------------------
  float mass() const { return mass_; }
  /// Kilograms; zero, negative or NaN is refused with a log line.
  void setMass(float mass);
  /// Linear drag per second: each step the velocity is multiplied by 1 / (1 + dt * drag).
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use) { useGravity_ = use; }
  /// A kinematic body is moved only by its Transform and movePosition/moveRotation; it pushes
  /// dynamic bodies and is not pushed back.
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool kinematic);
  unsigned constraints() const { return constraints_; }
  void setConstraints(unsigned flags);
  bool freezeRotation() const {
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
  }
  void setFreezeRotation(bool freeze);
  /// Radians per second; the angular speed is clamped to it after every change. Default 7.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radiansPerSecond);

  /// Centre of mass in the body object's local frame. By default the volume-weighted centre of
  /// its solid colliders; setCenterOfMass overrides that until resetCenterOfMass.
  Vec3 centerOfMass() const;
  void setCenterOfMass(const Vec3& local);
  void resetCenterOfMass();
  Vec3 worldCenterOfMass() const;
  /// Diagonal of the inertia tensor about the centre of mass, in the body's frame (kg m^2).
  Vec3 inertiaTensor() const;

  // --- state ----------------------------------------------------------------------------------------
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);
  /// World pose of the body object: its Transform, which the physics writes after every step.
  Vec3 position() const;
  Quat rotation() const;
  /// Velocity of the body's material at a world point (linear plus angular part).
  Vec3 getPointVelocity(const Vec3& worldPoint) const;
  /// Velocity of the body at a point given in its object's local frame.
  Vec3 getRelativePointVelocity(const Vec3& localPoint) const;

  // --- forces (applied at the next physics step) ----------------------------------------------------
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  /// Force in the body object's own axes.
  void addRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// A force at a world point: the force plus the torque about the centre of mass.
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

  /// Moves the body to a pose at the next step: a kinematic body travels there (pushing what it
  /// meets), a dynamic body is placed there keeping its velocity.
  void movePosition(const Vec3& position);
  void moveRotation(const Quat& rotation);

  // --- component hooks --------------------------------------------------------------------------------
  /// Reports the definition's refused values, as the setters would, once the object is known.
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;

  // Values of the definition that were refused (the defaults were kept), reported by onCreate.
  std::optional<float> refusedMass_;
  std::optional<float> refusedDrag_;
  std::optional<float> refusedAngularDrag_;

  bool validVector(const Vec3& v, const char* what) const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  unsigned constraints_ = RigidbodyConstraints::None;
  float maxAngularVelocity_ = 7;
  std::optional<Vec3> centerOfMassOverride_;

  // Velocities while the body is not in the simulation (inactive object).
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};

  // Gathered between steps, in world axes.
  Vec3 linearAcceleration_{0, 0, 0};     // m/s^2: Force / mass + Acceleration
  Vec3 linearVelocityChange_{0, 0, 0};   // m/s: Impulse / mass + VelocityChange
  Vec3 torque_{0, 0, 0};                 // N m, through the inverse inertia over the step
  Vec3 angularImpulse_{0, 0, 0};         // N m s, through the inverse inertia at once
  Vec3 angularAcceleration_{0, 0, 0};    // rad/s^2
  Vec3 angularVelocityChange_{0, 0, 0};  // rad/s
  std::optional<Vec3> movePosition_;
  std::optional<Quat> moveRotation_;

  detail::BodyRecord* record_ = nullptr;  // owned by the physics world while simulated
};

}  // namespace engine
