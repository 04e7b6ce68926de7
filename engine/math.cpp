#include "engine/math.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Below this squared length a vector counts as zero (a length of about 1e-5).
constexpr float kZeroSqrLength = 1e-10f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Scalars

float inverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = deltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return moveTowards(current, current + delta, maxDelta);
}

float deltaAngle(float current, float target) {
  float delta = repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  // Already within the first lap (most calls): the division below would give a floor of +0 and
  // hand t back unchanged, so skip it. Zero itself and an endless length take the long way
  // (0 - 0 * length is +0 even for t = -0; t - 0 * infinity is NaN).
  if (t > 0.0f && t < length && length < kInfinity) return t;
  const float r = t - std::floor(t / length) * length;
  // Rounding can land on length itself (t a hair below a multiple of it); that is the start.
  if (r >= length) return 0.0f;
  return r < 0.0f ? 0.0f : r;
}

float pingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  const float r = repeat(t, length * 2.0f);
  return length - std::abs(r - length);
}

// A cheap, accurate stand-in for exp(-x) over the range frame steps use.
static float springDecay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = springDecay(omega * deltaTime);

  const float goal = target;
  // Limiting the distance the spring sees limits its speed to about maxSpeed.
  const float maxChange = maxSpeed * smoothTime;
  const float change = clamp(current - target, -maxChange, maxChange);
  target = current - change;

  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // Arriving: stop on the goal instead of passing it.
  if ((goal - current > 0.0f) == (output > goal)) {
    output = goal;
    velocity = 0.0f;
  }
  return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

bool approximately(float a, float b) {
  const float scale = std::max(std::abs(a), std::abs(b));
  return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

// ---------------------------------------------------------------------------------------------
// Vectors

Vec3 normalized(Vec3 v) {
  const float sqr = sqrMagnitude(v);
  if (sqr <= kZeroSqrLength) return kZero3;
  return v / std::sqrt(sqr);
}

Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) {
  const float sqr = sqrMagnitude(planeNormal);
  if (sqr <= std::numeric_limits<float>::min()) return v;
  return v - planeNormal * (dot(v, planeNormal) / sqr);
}

Vec3 clampMagnitude(Vec3 v, float maxLength) {
  const float sqr = sqrMagnitude(v);
  if (sqr <= maxLength * maxLength) return v;
  return v * (maxLength / std::sqrt(sqr));
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
  const Vec3 toTarget = target - current;
  const float sqr = sqrMagnitude(toTarget);
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + toTarget * (maxDistanceDelta / std::sqrt(sqr));
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = springDecay(omega * deltaTime);

  const Vec3 goal = target;
  const Vec3 change = clampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;

  const Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vec3 output = target + (change + temp) * decay;

  if (dot(goal - current, output - goal) > 0.0f) {
    output = goal;
    velocity = kZero3;
  }
  return output;
}

float angle(Vec3 a, Vec3 b) {
  // atan2 of |a x b| and a.b keeps precision for nearly parallel vectors, where acos does not,
  // and gives 0 for zero vectors.
  return std::atan2(magnitude(cross(a, b)), dot(a, b)) * kRadToDeg;
}

float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
  return angle(from, to) * sign(dot(axis, cross(from, to)));
}

// ---------------------------------------------------------------------------------------------
// Rotations

Quat angleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = normalized(axis);
  if (unit == kZero3) return kIdentity;
  return glm::angleAxis(degrees * kDegToRad, unit);
}

// The products of glm::angleAxis, in its order, so both forms give the same bits.
AxisTurn axisTurn(float degrees) {
  const float radians = degrees * kDegToRad;
  return {.sinHalf = std::sin(radians * 0.5f), .cosHalf = std::cos(radians * 0.5f)};
}

Quat angleAxis(const AxisTurn& turn, Vec3 axis) {
  const Vec3 unit = normalized(axis);
  if (unit == kZero3) return kIdentity;
  return Quat(turn.cosHalf, unit * turn.sinHalf);
}

Quat fromEuler(Vec3 degrees) {
  return angleAxis(degrees.y, kUp) * angleAxis(degrees.x, kRight) * angleAxis(degrees.z, kForward);
}

Vec3 toEuler(Quat q) {
  // Entries of the rotation matrix R = Ry * Rx * Rz (row, column), worked in double so angles
  // near the poles keep their digits. With c/s the cosines and sines of each angle:
  //   m12 = -sx, m02 = sy cx, m22 = cy cx, m10 = cx sz, m11 = cx cz; with cx = 0, m00 and m20
  //   are the cosine and minus the sine of y - z (pitch +90) or y + z (pitch -90).
  const double n = std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
  if (n == 0.0) return kZero3;
  const double w = q.w / n, x = q.x / n, y = q.y / n, z = q.z / n;
  const double m12 = 2.0 * (y * z - w * x);
  const double m02 = 2.0 * (x * z + w * y);
  const double m22 = 1.0 - 2.0 * (x * x + y * y);
  const double m10 = 2.0 * (x * y + w * z);
  const double m11 = 1.0 - 2.0 * (x * x + z * z);
  const double m00 = 1.0 - 2.0 * (y * y + z * z);
  const double m20 = 2.0 * (x * z - w * y);

  constexpr double kRad = 180.0 / 3.14159265358979323846;
  // cos(pitch) from the entries it scales, so the pitch keeps its digits near the poles where
  // asin would not.
  const double cx = std::sqrt(m10 * m10 + m11 * m11);
  const double ex = std::atan2(-m12, cx);
  double ey = 0.0;
  double ez = 0.0;
  if (cx > 5e-4) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight down or up, yaw and roll turn about the same axis and the entries above
    // are rounding noise: keep the whole turn in yaw (exact at the pole, within 0.03 deg here).
    ey = std::atan2(-m20, m00);
  }
  return Vec3{repeat(float(ex * kRad), 360.0f), repeat(float(ey * kRad), 360.0f),
              repeat(float(ez * kRad), 360.0f)};
}

Quat fromToRotation(Vec3 a, Vec3 b) {
  const Vec3 from = normalized(a);
  const Vec3 to = normalized(b);
  if (from == kZero3 || to == kZero3) return kIdentity;
  const float d = dot(from, to);
  if (d >= 1.0f - 1e-6f) return kIdentity;
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions: any half turn works; prefer one about up so a level direction stays
    // level (forward to back is a yaw of 180).
    Vec3 axis = normalized(projectOnPlane(kUp, from));
    if (axis == kZero3) axis = normalized(projectOnPlane(kRight, from));
    return Quat{0.0f, axis.x, axis.y, axis.z};
  }
  // Half-angle form: (1 + cos, sin * axis) normalised is the rotation by the angle between them.
  const Vec3 c = cross(from, to);
  return glm::normalize(Quat{1.0f + d, c.x, c.y, c.z});
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = normalized(forward);
  if (f == kZero3) return kIdentity;
  // Left-handed basis: right = up x forward, so kUp x kForward = kRight.
  const Vec3 right = normalized(cross(up, f));
  if (right == kZero3) return fromToRotation(kForward, f);
  const Vec3 trueUp = cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3{right, trueUp, f}));
}

namespace {

// Spherical interpolation along the short way; t may lie outside 0..1.
Quat slerpUnclamped(Quat a, Quat b, float t) {
  float cosTheta = glm::dot(a, b);
  if (cosTheta < 0.0f) {
    b = -b;
    cosTheta = -cosTheta;
  }
  if (cosTheta > 1.0f - 1e-6f) return glm::normalize(a + (b - a) * t);
  const float theta = std::acos(cosTheta);
  const float sinTheta = std::sin(theta);
  return glm::normalize((a * std::sin((1.0f - t) * theta) + b * std::sin(t * theta)) / sinTheta);
}

}  // namespace

Quat slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

float angle(Quat a, Quat b) {
  // The rotation from a to b, read back as an angle; atan2 keeps small angles exact where
  // acos of the dot product loses them. |w| picks the short way round.
  const Quat r = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  return 2.0f * std::atan2(glm::length(Vec3{r.x, r.y, r.z}), std::abs(r.w)) * kRadToDeg;
}

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  const float total = angle(from, to);
  if (total == 0.0f) return to;
  float t = maxDegrees / total;
  if (t >= 1.0f) return to;
  // A negative step turns away from `to`, but no further than the opposite rotation.
  t = std::max(t, 1.0f - 180.0f / total);
  return slerpUnclamped(from, to, t);
}

// ---------------------------------------------------------------------------------------------
// Noise

namespace {

// A fixed shuffle of 0..255, made at compile time from a fixed seed so the noise is the same
// on every run and platform.
constexpr std::array<std::uint8_t, 256> makePermutation() {
  std::array<std::uint8_t, 256> p{};
  for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
  std::uint64_t state = 0x7f4a7c159e3779b9ULL;
  for (int i = 255; i > 0; --i) {
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    const int j = static_cast<int>(z % static_cast<std::uint64_t>(i + 1));
    const std::uint8_t swap = p[i];
    p[i] = p[j];
    p[j] = swap;
  }
  return p;
}

constexpr std::array<std::uint8_t, 256> kPermutation = makePermutation();

// Lattice coordinate modulo 256, exact for any finite float.
int latticeIndex(float cell) {
  int i = static_cast<int>(std::fmod(cell, 256.0f));
  return i < 0 ? i + 256 : i;
}

int hashCorner(int ix, int iy) { return kPermutation[(kPermutation[ix & 255] + iy) & 255]; }

// One of eight gradients (the axes and the diagonals) dotted with the offset from its corner.
// With these the sum stays within [-1, 1]; the diagonals reach the ends at cell centres.
float gradientDot(int hash, float dx, float dy) {
  switch (hash & 7) {
    case 0:
      return dx + dy;
    case 1:
      return -dx + dy;
    case 2:
      return dx - dy;
    case 3:
      return -dx - dy;
    case 4:
      return dx;
    case 5:
      return -dx;
    case 6:
      return dy;
    default:
      return -dy;
  }
}

// Quintic ease: zero first and second derivatives at the cell edges keep the noise smooth.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float perlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const float cellX = std::floor(x);
  const float cellY = std::floor(y);
  const float dx = x - cellX;
  const float dy = y - cellY;
  const int ix = latticeIndex(cellX);
  const int iy = latticeIndex(cellY);

  const float n00 = gradientDot(hashCorner(ix, iy), dx, dy);
  const float n10 = gradientDot(hashCorner(ix + 1, iy), dx - 1.0f, dy);
  const float n01 = gradientDot(hashCorner(ix, iy + 1), dx, dy - 1.0f);
  const float n11 = gradientDot(hashCorner(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f);

  const float u = fade(dx);
  const float v = fade(dy);
  const float n = lerpUnclamped(lerpUnclamped(n00, n10, u), lerpUnclamped(n01, n11, u), v);
  return clamp01(0.5f + 0.5f * n);
}

}  // namespace engine
