#pragma once
// Position, rotation and scale of a game object relative to its parent.
// Axes: +x right, +y up, +z forward. Euler angles in degrees, applied about z, then x, then y.
//
// World values (position, rotation, local-to-world matrix and its inverse, lossy scale) are cached and
// recomputed on the first read after a change up the parent chain: a change marks the transform
// and its subtree dirty (a dirty transform's descendants are always dirty too, so marking stops
// at the first one already marked). The cached values are computed by the same products as an
// uncached walk, so results do not depend on when they are read.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
using Vec3 = glm::vec3;
using Quat = glm::quat;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // --- hierarchy -------------------------------------------------------------------------------
  Transform* parent() const { return parent_; }
  /// Re-parents; with `keepWorld` the world position, rotation and scale stay as they were.
  void setParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  /// A descendant by "Child/Grandchild" names, inactive ones included.
  Transform* find(std::string_view path) const;
  Transform& root();
  bool isChildOf(const Transform& other) const;
  std::size_t siblingIndex() const;

  // --- local ------------------------------------------------------------------------------------
  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty(kMoved);
  }
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    markRotated();
  }
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty(kMoved);
  }
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(const Vec3& degrees);

  // --- world ------------------------------------------------------------------------------------
  Vec3 position() const { return (dirty_ & kPositionDirty) ? refreshPosition() : worldPosition_; }
  void setPosition(const Vec3& p);
  Quat rotation() const { return (dirty_ & kRotationDirty) ? worldRotation() : worldRotation_; }
  void setRotation(const Quat& q);
  /// Each angle in [0, 360).
  Vec3 eulerAngles() const;
  void setEulerAngles(const Vec3& degrees);
  /// The product of the scales up the hierarchy (no shear).
  Vec3 lossyScale() const;
  void setPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  void setForward(const Vec3& direction);
  void setUp(const Vec3& direction);

  /// Local-to-world matrix (translation, rotation, scale up the hierarchy).
  const glm::mat4& localToWorld() const;
  const glm::mat4& worldToLocal() const;
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  /// Rotation only, unaffected by scale.
  Vec3 transformDirection(const Vec3& local) const;
  Vec3 inverseTransformDirection(const Vec3& world) const;
  /// Rotation and scale, no translation.
  Vec3 transformVector(const Vec3& local) const;
  Vec3 inverseTransformVector(const Vec3& world) const;

  // --- motion -----------------------------------------------------------------------------------
  void translate(const Vec3& offset, Space space = Space::Self);
  /// Degrees about an axis, in local or world space.
  void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  /// Euler degrees (z, then x, then y), in local or world space.
  void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));
  void lookAt(const Transform& target, const Vec3& worldUp = Vec3(0, 1, 0)) {
    lookAt(target.position(), worldUp);
  }

 private:
  friend class GameObject;
  friend class World;
  friend class ObjectRegistry;
  void detachFromParent();

  // What a change leaves stale: the world rotation, or the matrices and scale (position, scale
  // and rotation all move the matrix).
  static constexpr std::uint8_t kRotationDirty = 1;
  static constexpr std::uint8_t kMatrixDirty = 2;
  static constexpr std::uint8_t kInverseDirty = 4;
  static constexpr std::uint8_t kPositionDirty = 8;
  // A change of position or scale: everything but the rotation.
  static constexpr std::uint8_t kMoved = kMatrixDirty | kInverseDirty | kPositionDirty;
  static constexpr std::uint8_t kAllDirty = kRotationDirty | kMoved;
  void markDirty(std::uint8_t what);
  /// A change of the own rotation: the own world position stays valid (it hangs on the parent
  /// alone), everything else here and all of the children's go stale.
  void markRotated();
  const Quat& worldRotation() const;
  const Vec3& refreshPosition() const;
  void refreshMatrix() const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};

  // World cache, valid where the dirty bits are clear.
  mutable std::uint8_t dirty_ = kAllDirty;
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable Vec3 worldPosition_{0, 0, 0};
  mutable glm::mat4 worldMatrix_{1};
  mutable glm::mat4 inverseMatrix_{1};
  mutable Vec3 worldScale_{1, 1, 1};
};

}  // namespace engine
