#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A cooperative per-frame routine, written as a C++20 coroutine:
//
//   Routine Countdown::run() {
//     for (int i = 3; i > 0; --i) co_await WaitSeconds{1.0};
//     co_await EndOfFrame{};
//   }
//
// Routines are started by their component (Component::startRoutine) and run on
// the main thread. Another routine can be awaited (`co_await other()`): it runs
// at once up to its first wait and the caller goes on when it has finished.
class Routine {
 public:
  enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double waitSeconds = 0;
    std::coroutine_handle<promise_type> child;   // a routine this one awaits
    std::coroutine_handle<promise_type> parent;  // the routine awaiting this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle handle() const { return handle_; }
  explicit operator bool() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it as a child of the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(Handle parent) noexcept {
      parent.promise().child = child;
      parent.promise().wait = WaitKind::None;
      child.promise().parent = parent;
    }
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  ChildAwaiter operator co_await() const& noexcept { return {handle_}; }

 private:
  // Forgets the handle before destroying it: the routine's locals may end
  // other routines, or this one again, while they are destroyed.
  void reset() {
    if (Handle h = std::exchange(handle_, {})) h.destroy();
  }
  Handle handle_;
};

namespace detail {
template <Routine::WaitKind Kind>
struct WaitAwaiter {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Kind;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the routine phase of the first frame at which that much app time
// has passed (never in the same frame).
struct WaitSeconds : detail::WaitAwaiter<Routine::WaitKind::Seconds> {
  explicit WaitSeconds(double s) { seconds = s; }
};
// Resumes in the routine phase of the next frame.
struct NextFrame : detail::WaitAwaiter<Routine::WaitKind::NextFrame> {};
// Resumes after this frame has been rendered.
struct EndOfFrame : detail::WaitAwaiter<Routine::WaitKind::EndOfFrame> {};

}  // namespace engine
