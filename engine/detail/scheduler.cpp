/*
 * Runs component-owned coroutines and timed calls from two entry points in the frame,
 * runSequencePhase and runEndOfFrame. Each coroutine has a heap-allocated state that records what
 * it waits for; a phase tests that wait and hands ready ones to resume. Stopping or cancelling
 * only marks entries, and eraseFinished removes them after the walks, so indices and references
 * stay valid while user code runs. Each owner's scheduled_ counts its entries still held here,
 * which lets the per-owner calls return at once when it is zero.
 */
#include "engine/detail/scheduler.hpp"

#include <algorithm>

#include "engine/component.hpp"
#include "engine/time.hpp"
#include "engine/world.hpp"

namespace engine {

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
  for (auto& state : sequences_) {
    if (state->root) state->root.destroy();
    state->root = {};
  }
  sequences_.clear();
  invokes_.clear();
}

void Scheduler::start(Component& owner, std::string name, Sequence sequence) {
  auto state = std::make_unique<detail::SequenceState>();
  state->world = &world_;
  state->owner = &owner;
  state->name = std::move(name);
  Sequence::Handle handle = sequence.release();
  // The promise must know its state before the first resume, because the body starts running
  // inside this call.
  handle.promise().state = state.get();
  state->root = handle;
  state->leaf = handle;
  // The reference outlives the move: the state is on the heap, so it stays put even if the body
  // starts more sequences and the vector reallocates.
  detail::SequenceState& ref = *state;
  sequences_.push_back(std::move(state));
  ++owner.scheduled_;
  resume(ref);
}

void Scheduler::resume(detail::SequenceState& state) {
  state.running = true;
  // The old wait is cleared before the body continues, so that whatever it waits on next is not
  // overwritten.
  state.wait = detail::WaitKind::None;
  state.until = nullptr;
  state.async.reset();
  state.leaf.resume();
  state.running = false;
  finishIfStopped(state);
}

void Scheduler::finishIfStopped(detail::SequenceState& state) {
  // A coroutine that stops itself is still running, and destroying its frame then would be
  // undefined behaviour; resume calls this again once control is back.
  if ((state.done || state.stopped) && state.root && !state.running) {
    state.root.destroy();
    state.root = {};
    state.done = true;
  }
}

void Scheduler::stop(const Component& owner, std::string_view name) {
  if (owner.scheduled_ == 0) return;
  for (auto& state : sequences_) {
    if (state->owner != &owner || state->done || state->stopped) continue;
    if (!name.empty() && state->name != name) continue;
    state->stopped = true;
    finishIfStopped(*state);
  }
}

bool Scheduler::isRunning(const Component& owner, std::string_view name) const {
  if (owner.scheduled_ == 0) return false;
  return std::any_of(sequences_.begin(), sequences_.end(), [&](const auto& s) {
    return s->owner == &owner && !s->done && !s->stopped && s->name == name;
  });
}

void Scheduler::addInvoke(Component& owner, std::string name, float delay, float period,
                          std::function<void()> fn) {
  invokes_.push_back(std::make_unique<Invoke>(
      Invoke{&owner, std::move(name), time_.timePrecise() + delay, period, std::move(fn)}));
  ++owner.scheduled_;
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view name) {
  if (owner.scheduled_ == 0) return;
  for (auto& task : invokes_)
    if (task->owner == &owner && (name.empty() || task->name == name)) task->cancelled = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view name) const {
  if (owner.scheduled_ == 0) return false;
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const auto& t) {
    return t->owner == &owner && !t->cancelled && (name.empty() || t->name == name);
  });
}

void Scheduler::stopOwned(const Component& owner) {
  if (owner.scheduled_ == 0) return;
  stop(owner, {});
  cancelInvoke(owner, {});
  // The owner may be freed before the finished entries are erased: forget it now.
  for (auto& state : sequences_)
    if (state->owner == &owner) state->owner = nullptr;
  for (auto& task : invokes_)
    if (task->owner == &owner) task->owner = nullptr;
  // With the owner pointers nulled, eraseFinished no longer decrements this count, so zeroing it
  // here cannot make it go negative.
  const_cast<Component&>(owner).scheduled_ = 0;
}

void Scheduler::runSequencePhase() {
  using detail::WaitKind;
  const std::int64_t frame = time_.frameCount();
  const double now = time_.timePrecise();
  const double realNow = time_.unscaledTimePrecise();
  // Sequences started during the walk join from the next frame on.
  for (std::size_t i = 0, n = sequences_.size(); i < n; ++i) {
    detail::SequenceState& s = *sequences_[i];
    // A sequence that suspended in frame 10 is skipped for the rest of frame 10 and is first
    // considered in frame 11.
    if (s.done || s.stopped || s.running || s.suspendedFrame >= frame) continue;
    bool ready = false;
    switch (s.wait) {
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::GameTime:
        // The small tolerance keeps rounding in the summed times from delaying a wake-up by a
        // whole frame.
        ready = now + 1e-9 >= s.wakeAt;
        break;
      case WaitKind::RealTime:
        ready = realNow + 1e-9 >= s.wakeAt;
        break;
      case WaitKind::Until:
        ready = !s.until || s.until();
        break;
      case WaitKind::Async:
        ready = !s.async || s.async->isDone;
        break;
      default:
        break;
    }
    // The condition just called may itself have stopped this sequence, so the flags are tested
    // again.
    if (ready && !s.done && !s.stopped) resume(s);
  }

  // The size is read after the sequences ran, so a task they added with no delay fires in this
  // same phase; one added by a task waits for the next frame.
  for (std::size_t i = 0, n = invokes_.size(); i < n; ++i) {
    Invoke& task = *invokes_[i];
    int firings = 0;
    // With nextAt 1.00, period 0.02 and now 1.05, it fires for 1.00, 1.02 and 1.04, leaving nextAt
    // at 1.06.
    while (!task.cancelled && now + 1e-9 >= task.nextAt && firings < kMaxCatchUpFirings) {
      ++firings;
      if (task.period > 0) {
        task.nextAt += task.period;
      } else {
        // A period of zero also means once. The mark is set before the call, so isInvoking no
        // longer counts this task inside its own callback.
        task.cancelled = true;
      }
      auto fn = task.fn;  // the task may cancel itself or add others while it runs
      fn();
    }
  }
  eraseFinished();
}

void Scheduler::runEndOfFrame() {
  const std::int64_t frame = time_.frameCount();
  for (std::size_t i = 0, n = sequences_.size(); i < n; ++i) {
    detail::SequenceState& s = *sequences_[i];
    if (s.done || s.stopped || s.running || s.wait != detail::WaitKind::EndOfFrame) continue;
    if (s.suspendedFrame > frame) continue;
    resume(s);
  }
  eraseFinished();
}

void Scheduler::eraseFinished() {
  std::erase_if(invokes_, [](const auto& t) {
    if (!t->cancelled) return false;
    if (t->owner) --t->owner->scheduled_;
    return true;
  });
  std::erase_if(sequences_, [](const auto& s) {
    // A stopped sequence whose frame still exists is kept until finishIfStopped has destroyed it.
    if (!(s->done && !s->root)) return false;
    if (s->owner) --s->owner->scheduled_;
    return true;
  });
}

}  // namespace engine
