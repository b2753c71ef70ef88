// Timed sequences: C++20 coroutines that wait in game time, real time, for a frame or for a
// condition. A sequence belongs to the component that started it and ends with it.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/slot_pool.h"

namespace bw {

class SequenceScheduler;
using SequenceId = Id<SequenceScheduler>;  // a sequence's record in its scheduler

namespace detail {
// The sequences that resume in the next frame: a flat list the scheduler swaps each frame, so
// waiting for a frame is one push and no linking. An entry whose record was released since
// (its generation moved on) is skipped.
using FrameWaiters = std::vector<SequenceId>;
}  // namespace detail

// A started-or-not coroutine. Move-only; destroys its coroutine if it was never started.
class Sequence {
 public:
  struct promise_type {
    SequenceScheduler* scheduler = nullptr;
    detail::FrameWaiters* next_frame = nullptr;  // the scheduler's
    SequenceId id;
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from a pool of fixed-size blocks: starting a sequence rarely reaches the heap
    // and frames of one kind sit close together, which keeps resuming them cache-friendly.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() { reset(); }
  Handle release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
// Suspends the calling sequence until the scheduler resumes it.
struct WaitAwaiter {
  enum class Kind { game_time, real_time, frame } kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const {
    // The common waits, for one frame, are queued here without a call.
    if (kind == Kind::frame || (kind == Kind::game_time && !(seconds > 0))) {
      auto& p = h.promise();
      p.next_frame->push_back(p.id);
      return;
    }
    suspend_timed(h);
  }
  void await_resume() const noexcept {}
  void suspend_timed(Sequence::Handle h) const;
};

struct UntilAwaiter {
  bool (*test)(void*);
  void* predicate;
  bool await_ready() const { return test(predicate); }
  void await_suspend(Sequence::Handle h) const;
  void await_resume() const noexcept {}
};

template <class F>
struct UntilHolder {
  F predicate;
  static bool test(void* p) { return static_cast<F*>(p)->operator()(); }
  bool await_ready() { return predicate(); }
  void await_suspend(Sequence::Handle h) { UntilAwaiter{&test, &predicate}.await_suspend(h); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumed in the first frame whose game time is at least `seconds` after the wait began,
// after the frame steps. A wait of 0 or less resumes in the next frame.
inline detail::WaitAwaiter wait(double seconds) {
  return {detail::WaitAwaiter::Kind::game_time, seconds};
}
// The same in real time (the wall clock in a window; game time when headless).
inline detail::WaitAwaiter wait_realtime(double seconds) {
  return {detail::WaitAwaiter::Kind::real_time, seconds};
}
// Resumed in the next frame, after the frame steps.
inline detail::WaitAwaiter next_frame() { return {detail::WaitAwaiter::Kind::frame, 0}; }
// Goes on at once when the condition holds; otherwise it is tested once per frame after the
// frame steps and resumes in the first frame where it holds.
template <class F>
detail::UntilHolder<F> until(F predicate) {
  return {std::move(predicate)};
}

}  // namespace bw
