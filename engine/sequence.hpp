#pragma once
// Sequences: C++20 coroutines owned by a component, resumed by the world's frame loop.
//
//   engine::Sequence Countdown() {
//     co_await engine::wait(1.0f);          // one second of game time (frozen at time scale 0)
//     co_await engine::nextFrame();
//     co_await engine::waitUntil([this] { return ready; });
//     co_await OtherSequence();             // runs a nested sequence to its end
//   }
//   startSequence(Countdown());             // runs the body at once up to its first wait
//
// A sequence stops when its owner is destroyed or its object deactivated, or by name; its frame
// is then destroyed without being resumed.

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class World;
class Component;
struct AsyncOperation;

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, GameTime, RealTime, Until, Async };

// What a running sequence (with all its nested sequences) is waiting for.
struct SequenceState {
  World* world = nullptr;
  Component* owner = nullptr;
  std::string name;
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;  // the innermost suspended coroutine, resumed next
  WaitKind wait = WaitKind::None;
  double wakeAt = 0;  // game or real seconds, per `wait`
  std::int64_t suspendedFrame = 0;
  std::function<bool()> until;
  std::shared_ptr<AsyncOperation> async;
  bool running = false;
  bool stopped = false;
  bool done = false;
};

}  // namespace detail

class Sequence {
 public:
  struct promise_type {
    detail::SequenceState* state = nullptr;
    std::coroutine_handle<> continuation;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.continuation) return p.continuation;
        if (p.state) p.state->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() {
    // Reset as well: a nested sequence awaited as a temporary must survive a second destructor
    // call (see waitUntil below).
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a sequence from another runs it as a nested step of the same running sequence.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    child.state->leaf = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
// Common base of the waits: records what the running sequence waits for.
struct WaitAwaiter {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> until;
  std::shared_ptr<AsyncOperation> async;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Seconds of game time (scaled; never elapses at time scale 0).
inline detail::WaitAwaiter wait(float seconds) { return {detail::WaitKind::GameTime, seconds, {}, {}}; }
/// Seconds of real time, unaffected by the time scale.
inline detail::WaitAwaiter waitRealtime(float seconds) {
  return {detail::WaitKind::RealTime, seconds, {}, {}};
}
/// Resumes in the next frame's sequence phase (also at time scale 0).
inline detail::WaitAwaiter nextFrame() { return {detail::WaitKind::NextFrame, 0, {}, {}}; }
/// Resumes at the end of this frame, after every late update.
inline detail::WaitAwaiter endOfFrame() { return {detail::WaitKind::EndOfFrame, 0, {}, {}}; }
/// Checked once a frame in the sequence phase; resumes in the first frame it holds.
///
/// GCC 12 destroys a temporary written inside a co_await expression twice when the sequence is
/// stopped while it waits there. A predicate built inline must therefore capture only `this` or
/// references (trivially destructible); one that captures values (a Ref, a string) is named
/// first and passed by name: `auto gone = [ship] { return !ship; }; co_await waitUntil(gone);`
template <class Predicate>
detail::WaitAwaiter waitUntil(Predicate&& predicate) {
  static_assert(std::is_lvalue_reference_v<Predicate> ||
                    std::is_trivially_destructible_v<std::remove_cvref_t<Predicate>>,
                "a waitUntil predicate built inside co_await may capture only this or references; "
                "name a predicate that captures values before the co_await");
  return {detail::WaitKind::Until, 0, std::function<bool()>(std::forward<Predicate>(predicate)), {}};
}
/// Resumes once an asynchronous scene load has finished (activation included).
inline detail::WaitAwaiter waitFor(std::shared_ptr<AsyncOperation> operation) {
  return {detail::WaitKind::Async, 0, {}, std::move(operation)};
}

}  // namespace engine
