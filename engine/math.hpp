#pragma once
// Scalar, vector and rotation helpers the game code is written against, on top of GLM.
//
// Axes are left-handed: +x right, +y up, +z forward. A positive rotation about +y turns forward
// toward right, about +x turns forward toward down (pitch down), about +z turns right toward up.
// GLM's quaternion arithmetic already produces exactly these turns (only its look-at and
// projection helpers assume -z forward, and they are not used here), so quaternions are plain
// glm::quat values. Angles in this interface are degrees unless a name says otherwise.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <type_traits>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kZero3{0.0f, 0.0f, 0.0f};
/// glm::quat takes (w, x, y, z).
inline constexpr Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// ---------------------------------------------------------------------------------------------
// Scalars

/// Unlike std::clamp, well defined when lo > hi (lo wins).
template <typename T>
requires std::is_arithmetic_v<T>
constexpr T clamp(T v, T lo, T hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// t is clamped to 0..1.
constexpr float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
/// Where v lies between a and b, clamped to 0..1; 0 when a == b.
float inverseLerp(float a, float b, float v);

/// Steps from current toward target by at most maxDelta without passing it; a negative maxDelta
/// moves away.
float moveTowards(float current, float target, float maxDelta);
/// moveTowards for angles in degrees, taking the short way round.
float moveTowardsAngle(float current, float target, float maxDelta);
/// Shortest signed turn in degrees from current to target, in (-180, 180].
float deltaAngle(float current, float target);
/// lerp for angles in degrees along the short way round; t clamped.
float lerpAngle(float a, float b, float t);

/// t wrapped into [0, length); 0 for a length that is not positive.
float repeat(float t, float length);
/// t bounced back and forth between 0 and length.
float pingPong(float t, float length);

/// Critically damped spring toward target that never overshoots it. `velocity` is the caller's
/// state between calls (units per second); smoothTime is roughly the seconds to reach the
/// target; deltaTime in seconds (no movement for 0). The speed is limited to about maxSpeed.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
/// smoothDamp for angles in degrees, taking the short way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kInfinity);

/// Equal up to float rounding, relative to the larger magnitude.
bool approximately(float a, float b);
/// 1 for f >= 0, else -1.
constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

// ---------------------------------------------------------------------------------------------
// Vectors

inline float dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
inline Vec3 cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
inline float sqrMagnitude(Vec3 v) { return glm::dot(v, v); }
inline float magnitude(Vec3 v) { return glm::length(v); }
inline float distance(Vec3 a, Vec3 b) { return glm::length(b - a); }
/// Unit vector along v; a (near) zero vector stays zero.
Vec3 normalized(Vec3 v);
/// v with its part along normal removed; v itself for a zero normal.
Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
/// v shortened to at most maxLength.
Vec3 clampMagnitude(Vec3 v, float maxLength);

inline Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta);
/// The Vec3 spring: the same formula per axis, the speed limit on the length of the step and the
/// no-overshoot test along the line to the target.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);

/// Unsigned angle in degrees, 0..180; 0 when either vector is zero.
float angle(Vec3 a, Vec3 b);
/// angle(from, to), positive when turning `from` toward `to` is a positive rotation about axis
/// (forward to right about up is +90) and negative otherwise.
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);

// ---------------------------------------------------------------------------------------------
// Rotations

/// Rotation of `degrees` about axis (need not be unit); identity for a zero axis.
Quat angleAxis(float degrees, Vec3 axis);
/// A turn by a fixed angle with its half-angle sine and cosine worked out once, for code that
/// turns by the same angle about a changing axis many times.
struct AxisTurn {
  float sinHalf = 0;
  float cosHalf = 1;
};
AxisTurn axisTurn(float degrees);
/// The same rotation as angleAxis(degrees, axis) for the turn of axisTurn(degrees).
Quat angleAxis(const AxisTurn& turn, Vec3 axis);
/// Euler angles in degrees, applied about z first, then x, then y: qy * qx * qz.
Quat fromEuler(Vec3 degrees);
inline Quat fromEuler(float x, float y, float z) { return fromEuler(Vec3{x, y, z}); }
/// Euler angles of q in the fromEuler order, each in [0, 360). At pitch ±90 the roll is folded
/// into the yaw (z reads 0).
Vec3 toEuler(Quat q);
/// Rotation whose forward is `forward` and whose up lies as near `up` as possible. Identity for a
/// zero forward; for a forward parallel to up, the smallest turn from kForward.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
/// Smallest rotation turning direction a into direction b; identity when either is zero.
Quat fromToRotation(Vec3 a, Vec3 b);
/// Shortest-path spherical interpolation, t clamped to 0..1.
Quat slerp(Quat a, Quat b, float t);
/// Turns from toward to by at most maxDegrees without passing it.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);
/// Angle in degrees (0..180) of the rotation taking a to b.
float angle(Quat a, Quat b);
inline Vec3 rotate(Quat q, Vec3 v) { return q * v; }
inline Quat inverse(Quat q) { return glm::inverse(q); }

// ---------------------------------------------------------------------------------------------
// Noise

/// 2D gradient noise in [0, 1]: smooth, deterministic, 0.5 at every integer lattice point and
/// repeating every 256 units on each axis.
float perlinNoise(float x, float y);

}  // namespace engine
