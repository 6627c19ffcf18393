#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//   StartRoutine(Blink());            // the first step runs now
//   StartRoutine("Blink", Blink());   // named: StopRoutine("Blink") ends it
//
// A routine resumes in the frame's routine phase once its wait is over. All of a
// component's routines end when it is disabled or destroyed; ending a suspended
// routine destroys its frame (and its locals) at once.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>

namespace engine {

class Component;
struct RoutineState;

// Waits in seconds of game (scaled) time: stands still while the time scale is 0.
struct WaitForSeconds {
  float seconds;
};
// Waits in seconds of real (unscaled) time.
struct WaitForSecondsRealtime {
  float seconds;
};
// Resumes in the next frame's routine phase.
struct NextFrame {};
// Resumes in the first routine phase in which pred() is true (tested from the next frame).
struct WaitUntil {
  std::function<bool()> pred;
};
// Resumes in the first routine phase in which pred() is false (tested from the next frame).
struct WaitWhile {
  std::function<bool()> pred;
};

namespace detail {
struct WaitGame {
  double until;
};
struct WaitReal {
  double until;
};
struct WaitDone {
  std::weak_ptr<RoutineState> other;
};
using Wait = std::variant<NextFrame, WaitGame, WaitReal, WaitUntil, WaitWhile, WaitDone>;
}  // namespace detail

class Routine;

// A handle to a started routine; empty once it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  const std::weak_ptr<RoutineState>& state() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type {
    detail::Wait wait = NextFrame{};
    Component* owner = nullptr;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always await_transform(NextFrame) {
      wait = NextFrame{};
      return {};
    }
    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(WaitUntil w) {
      wait = std::move(w);
      return {};
    }
    std::suspend_always await_transform(WaitWhile w) {
      wait = std::move(w);
      return {};
    }
    // co_await a started routine: waits until it has ended.
    std::suspend_always await_transform(RoutineHandle h) {
      wait = detail::WaitDone{h.state()};
      return {};
    }
    // co_await SubRoutine(): starts it on the same component and waits for its end.
    std::suspend_always await_transform(Routine&& r);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

// The scheduler's record of one started routine (owned by its component).
struct RoutineState {
  Routine::Handle handle;
  std::string name;
  Component* owner = nullptr;
  bool running = false;        // inside resume() right now
  bool stopRequested = false;  // stop once it next suspends
  bool done = false;
  long long lastStepFrame = -1;  // a routine steps at most once per frame
  ~RoutineState();
  void DestroyFrame();
};

}  // namespace engine
