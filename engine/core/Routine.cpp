/*
 * Turns each co_await into a wait record on the promise, for whoever resumes the routine to test,
 * and ends routines by destroying their frames.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = detail::WaitGame{Time::time() + static_cast<double>(w.seconds)};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = detail::WaitReal{Time::unscaledTime() + static_cast<double>(w.seconds)};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& r) {
  RoutineHandle child;
  // Without an owner or a coroutine, child stays empty and the wait holds an expired pointer.
  if (owner && r) child = owner->Launch({}, r.release());
  wait = detail::WaitDone{child.state()};
  return {};
}

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->done;
}

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::DestroyFrame() {
  if (handle) {
    auto h = handle;
    // Cleared before destroy(), so destructors of the frame's locals that lead back here find no
    // handle.
    handle = {};
    h.destroy();
  }
  done = true;
}

}  // namespace engine
