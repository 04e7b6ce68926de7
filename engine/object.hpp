#pragma once
// Base of everything a Ref can point at (game objects and components), and Ref itself.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/assert.hpp"

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; emptied when the object is destroyed.
struct Anchor {
  Object* target = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object() : anchor_(std::make_shared<detail::Anchor>(detail::Anchor{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { anchor_->target = nullptr; }

  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
};

/// The only way to hold another object or component across frames. Reads as empty once its
/// target is destroyed, so "when it still exists" is `if (ref)`.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) anchor_ = static_cast<const Object*>(target)->anchor();
  }
  Ref(T& target) : anchor_(static_cast<const Object&>(target).anchor()) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : Ref(other.get()) {}

  /// The target, or nullptr once it is destroyed.
  T* get() const {
    if (!anchor_ || !anchor_->target) return nullptr;
    return static_cast<T*>(anchor_->target);
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* target = get();
    TRIDRIVE_ASSERT(target, "use of an empty Ref");
    return target;
  }
  T& operator*() const { return *operator->(); }
  void reset() { anchor_.reset(); }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
  }
  bool operator==(const T* other) const { return get() == other; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
};

/// A Ref to a derived type when the target is one, else an empty Ref.
template <class T, class U>
Ref<T> refCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace engine
