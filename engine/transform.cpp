/*
 * Keeps local position, rotation and scale as the stored truth and derives world values from them
 * on demand. Writes push dirty bits down to the children, while reads pull fresh values up the
 * parent chain and clear bits on the way, so even const getters write to the cache. World setters
 * first convert their argument into the parent's space and then store it as a local value.
 * Re-parenting also tells the owning game object and its world when the active state changes.
 */
#include "engine/transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assert.hpp"
#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/world.hpp"

namespace engine {

// The local values stay untouched, so without a parent they now read as world values; a caller
// that wants the old pose must save it first.
void Transform::detachFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
  markDirty(kAllDirty);
}

void Transform::markDirty(std::uint8_t what) {
  // All requested bits must be set before stopping. Reading a child's position clears this
  // transform's matrix bit but can leave its position bit set, so stopping at a partial match
  // would leave that child with an outdated position.
  if ((dirty_ & what) == what) return;
  dirty_ |= what;
  for (Transform* child : children_) child->markDirty(what);
}

void Transform::markRotated() {
  // A transform whose rotation and matrix are already stale has every child fully stale (a child
  // is refreshed only through its parent's rotation or matrix).
  const bool childrenStale = (dirty_ & (kRotationDirty | kMatrixDirty)) == (kRotationDirty | kMatrixDirty);
  dirty_ |= kRotationDirty | kMatrixDirty | kInverseDirty;
  if (childrenStale) return;
  for (Transform* child : children_) child->markDirty(kAllDirty);
}

const Quat& Transform::worldRotation() const {
  if (dirty_ & kRotationDirty) {
    worldRotation_ = parent_ ? parent_->worldRotation() * localRotation_ : localRotation_;
    dirty_ &= static_cast<std::uint8_t>(~kRotationDirty);
  }
  return worldRotation_;
}

void Transform::refreshMatrix() const {
  const glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
  // The parent's getters refresh the parent first if needed, so one read can recurse up to the
  // root. World scale is filled in here too and shares the matrix bit.
  if (parent_) {
    worldMatrix_ = parent_->localToWorld() * local;
    worldScale_ = parent_->lossyScale() * localScale_;
  } else {
    worldMatrix_ = local;
    worldScale_ = localScale_;
  }
  // The inverse bit stays set, so worldToLocal() still knows to recompute after the matrix alone
  // was refreshed.
  dirty_ &= static_cast<std::uint8_t>(~kMatrixDirty);
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  TRIDRIVE_ASSERT((!parent || (parent != this && !parent->isChildOf(*this))),
                  "a transform cannot be its own ancestor");
  // The active state and world pose must be read before detaching, since both can depend on the
  // old parent.
  const bool wasActive = owner_->activeInHierarchy();
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  detachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
  }
  markDirty(kAllDirty);
  if (keepWorld) {
    // Each setter works against the new parent. The own rotation and scale do not move the own
    // origin, so the later calls leave this position intact.
    setPosition(worldPosition);
    setRotation(worldRotation);
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1);
    // Divides per axis: a world scale of 6 under a parent scale of 3 gives a local 2. A zero
    // parent axis takes the world scale as it is, avoiding a division by zero.
    setLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
  }
  owner_->refreshHierarchy();
  const bool isActive = owner_->activeInHierarchy();
  if (wasActive != isActive && !owner_->destroyed_) {
    if (isActive) {
      owner_->world().activateTree(*owner_);
    } else {
      owner_->world().deactivateTree(*owner_);
    }
  }
}

// Takes one name per pass: "A/B" looks for "A", then "B" below it. The first live match among
// siblings wins without backtracking, so a second "A" is not tried when the first has no "B". An
// empty path returns this transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (!c->owner_->destroyed_ && c->owner_->name() == name) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

// A root gives 0, the same as a first child.
std::size_t Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<std::size_t>(it - parent_->children_.begin());
}

Vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& degrees) {
  localRotation_ = fromEuler(degrees);
  markRotated();
}

const glm::mat4& Transform::localToWorld() const {
  if (dirty_ & kMatrixDirty) refreshMatrix();
  return worldMatrix_;
}

const glm::mat4& Transform::worldToLocal() const {
  if (dirty_ & (kMatrixDirty | kInverseDirty)) {
    inverseMatrix_ = glm::inverse(localToWorld());
    dirty_ &= static_cast<std::uint8_t>(~kInverseDirty);
  }
  return inverseMatrix_;
}

const Vec3& Transform::refreshPosition() const {
  // Uses only the parent's matrix, so the own matrix can stay stale.
  worldPosition_ = parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
  dirty_ &= static_cast<std::uint8_t>(~kPositionDirty);
  return worldPosition_;
}

void Transform::setPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  markDirty(kMoved);
}

void Transform::setRotation(const Quat& q) {
  // Under a parent turned 90 degrees about y, a world turn of 120 about y is stored as 30.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  markRotated();
}

Vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(const Vec3& degrees) { setRotation(fromEuler(degrees)); }

Vec3 Transform::lossyScale() const {
  if (dirty_ & kMatrixDirty) refreshMatrix();
  return worldScale_;
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
void Transform::setForward(const Vec3& direction) { setRotation(lookRotation(direction, Vec3(0, 1, 0))); }
void Transform::setUp(const Vec3& direction) { setRotation(fromToRotation(Vec3(0, 1, 0), direction)); }

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * glm::vec4(local, 1)); }
Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  return Vec3(worldToLocal() * glm::vec4(world, 1));
}
Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }
Vec3 Transform::inverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}
Vec3 Transform::transformVector(const Vec3& local) const {
  return Vec3(localToWorld() * glm::vec4(local, 0));
}
Vec3 Transform::inverseTransformVector(const Vec3& world) const {
  return Vec3(worldToLocal() * glm::vec4(world, 0));
}

void Transform::translate(const Vec3& offset, Space space) {
  // A Self offset is rotated but not scaled, so the distance moved is in world units.
  setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; the world case multiplies on
    // the left.
    setLocalRotation(localRotation_ * angleAxis(degrees, axis));
  } else {
    setRotation(angleAxis(degrees, axis) * rotation());
  }
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
  const Quat q = fromEuler(eulerDegrees);
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * q);
  } else {
    setRotation(q * rotation());
  }
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat q = angleAxis(degrees, axis);
  // Swings the offset from the point: with the point at the origin, (1, 0, 0) turned 180 degrees
  // about y lands at (-1, 0, 0).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 direction = target - position();
  // A target within about a millionth of a unit gives no usable direction, so the rotation is
  // kept.
  if (glm::dot(direction, direction) < 1e-12f) return;
  setRotation(lookRotation(direction, worldUp));
}

}  // namespace engine
