#pragma once
// Operations a component offers by name to buttons, toggles, sliders and scenario scripts:
// no argument, or one int, float, bool or string argument.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

class Component;

using Arg = std::variant<std::monostate, int, float, bool, std::string>;

enum class ArgKind { None, Int, Float, Bool, String };

/// Converts an argument to the kind an operation takes ("3" to 3, 1 to 1.0f, "on" to true).
/// Nothing when it cannot be converted.
std::optional<Arg> convertArg(const Arg& value, ArgKind kind);
std::string describeArg(const Arg& value);

struct Operation {
  ArgKind kind = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;
};

namespace detail {
template <class A>
constexpr ArgKind argKindOf() {
  using T = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<T, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<T>)
    return ArgKind::Float;
  else
    return ArgKind::String;
}
template <class A>
decltype(auto) argAs(const Arg& value) {
  using T = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<T, bool>)
    return std::get<bool>(value);
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    return static_cast<T>(std::get<int>(value));
  else if constexpr (std::is_floating_point_v<T>)
    return static_cast<T>(std::get<float>(value));
  else
    return T(std::get<std::string>(value));
}
}  // namespace detail

class Operations {
 public:
  template <class C>
  void add(std::string name, void (C::*fn)()) {
    table_[std::move(name)] =
        Operation{ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<C&>(c).*fn)(); }};
  }
  template <class C, class A>
  void add(std::string name, void (C::*fn)(A)) {
    table_[std::move(name)] = Operation{detail::argKindOf<A>(), [fn](Component& c, const Arg& a) {
                                          (static_cast<C&>(c).*fn)(detail::argAs<A>(a));
                                        }};
  }
  /// A lambda taking the component and at most one argument.
  template <class C, class A = void, class F>
  void addCall(std::string name, F fn) {
    if constexpr (std::is_void_v<A>) {
      table_[std::move(name)] =
          Operation{ArgKind::None, [fn](Component& c, const Arg&) { fn(static_cast<C&>(c)); }};
    } else {
      table_[std::move(name)] = Operation{detail::argKindOf<A>(), [fn](Component& c, const Arg& a) {
                                            fn(static_cast<C&>(c), detail::argAs<A>(a));
                                          }};
    }
  }

  const Operation* find(std::string_view name) const {
    auto it = table_.find(name);
    return it == table_.end() ? nullptr : &it->second;
  }
  const std::map<std::string, Operation, std::less<>>& all() const { return table_; }

 private:
  std::map<std::string, Operation, std::less<>> table_;
};

}  // namespace engine
