#pragma once
// A widget's event: an ordered list of handlers, each a function or an operation bound by name
// on a component (what scene builders wire to buttons, toggles and sliders). Handlers run in the
// order they were added; a bound handler whose component is gone is skipped.

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/operations.hpp"

namespace engine {

namespace detail {
template <class T>
Arg toArg(const T& value) {
  using V = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<V, bool>)
    return Arg{value};
  else if constexpr (std::is_integral_v<V>)
    return Arg{static_cast<int>(value)};
  else if constexpr (std::is_floating_point_v<V>)
    return Arg{static_cast<float>(value)};
  else if constexpr (std::is_convertible_v<V, std::string>)
    return Arg{std::string(value)};
  else
    return Arg{};
}
}  // namespace detail

template <class... Args>
class UiEvent {
 public:
  using Function = std::function<void(Args...)>;

  void addListener(Function fn) { handlers_.push_back(Handler{std::move(fn), {}, {}, {}, false}); }
  /// Calls `operation` on `target` with a fixed argument (none by default).
  void addCall(Ref<Component> target, std::string operation, Arg arg = {}) {
    handlers_.push_back(Handler{{}, std::move(target), std::move(operation), std::move(arg), false});
  }
  /// Calls `operation` on `target` with the event's own value (a toggle's new state, a slider's
  /// value); for events that carry one value.
  void addDynamicCall(Ref<Component> target, std::string operation) requires(sizeof...(Args) == 1) {
    handlers_.push_back(Handler{{}, std::move(target), std::move(operation), {}, true});
  }
  void removeAllListeners() { handlers_.clear(); }
  std::size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }

  /// Runs every handler; handlers added while it runs wait for the next invoke.
  void invoke(Args... args) const {
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& h : snapshot) {
      if (h.fn) {
        h.fn(args...);
      } else if (Component* target = h.target.get()) {
        if constexpr (sizeof...(Args) == 1) {
          target->call(h.operation, h.dynamic ? detail::toArg(args...) : h.arg);
        } else {
          target->call(h.operation, h.arg);
        }
      }
    }
  }

 private:
  struct Handler {
    Function fn;
    Ref<Component> target;
    std::string operation;
    Arg arg;
    bool dynamic = false;
  };
  std::vector<Handler> handlers_;
};

}  // namespace engine
