/*
 * Implements the enable state of a component, its type number and its timed routines. A routine is
 * held in routines_ by its owner and registered with the engine, which steps it; stopping goes
 * through StopRoutine, which either destroys the frame at once or leaves that to the engine when
 * the routine is in the middle of a step.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <mutex>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

std::int32_t Component::AssignTypeSlot() const {
  static std::mutex mutex;
  static std::vector<const std::type_info*> types;
  // Types are compared by value under the lock, so two threads asking about the same type get the
  // same slot, and it does not matter which of them stores it last.
  const std::type_info& mine = typeid(*this);
  std::int32_t slot = -1;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    for (size_t i = 0; i < types.size() && slot < 0; ++i)
      if (*types[i] == mine) slot = static_cast<std::int32_t>(i);
    if (slot < 0) {
      slot = static_cast<std::int32_t>(types.size());
      types.push_back(&mine);
    }
  }
  typeSlot_.store(slot, std::memory_order_relaxed);
  return slot;
}

Component::~Component() {
  // Frames hold `this`; end them before the component goes.
  auto list = std::move(routines_);
  for (auto& s : list) s->DestroyFrame();
}

Transform& Component::transform() const { return owner_->transform; }

void Component::NoteInherited(unsigned char tick) {
  inheritedTicks_ |= tick;
  if (owner_) owner_->TicksChanged();
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyed_; }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Before Awake, or while the object is inactive, only the flag changes and no hook runs;
  // FlushAwake reads enabled_ later.
  if (!owner_ || !awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
  if (value) {
    if (!onEnableCalled_) {
      onEnableCalled_ = true;
      OnEnable();
    }
  } else if (onEnableCalled_) {
    // Cleared before the hook, so a nested SetEnabled(false) cannot run OnDisable twice.
    onEnableCalled_ = false;
    OnDisable();
    StopAllRoutines();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
  if (!routine) return {};
  return Launch(std::move(name), routine.release());
}

RoutineHandle Component::Launch(std::string name, Routine::Handle h) {
  if (!isActiveAndEnabled() || !Engine::Exists()) {
    Log::Warning("Routine '" + name + "' couldn't be started because the scene object '" +
                 (owner_ ? owner_->name : std::string("?")) + "' is inactive");
    // The routine was released to a raw handle by the caller, so a refused start has to destroy
    // the frame here.
    h.destroy();
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->handle = h;
  s->name = std::move(name);
  s->owner = this;
  h.promise().owner = this;
  // Listed before the first step, because StepRoutine removes the routine from this list if it
  // finishes at once.
  routines_.push_back(s);
  Engine::Get().RegisterRoutine(s);
  RoutineHandle handle(s);
  Engine::Get().StepRoutine(s);  // the first step runs now
  return handle;
}

void Component::StopRoutine(const std::string& name) {
  // Matches are gathered first, since StopRoutine erases from routines_.
  std::vector<std::shared_ptr<RoutineState>> hit;
  for (auto& s : routines_)
    if (s->name == name) hit.push_back(s);
  for (auto& s : hit) StopRoutine(RoutineHandle(s));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  auto s = handle.state().lock();
  if (!s || s->owner != this || s->done) return;
  if (s->running) {
    // A routine that stops itself cannot have its frame destroyed while it is executing;
    // StepRoutine does it after the resume returns.
    s->stopRequested = true;  // it ends when it next suspends
    return;
  }
  s->DestroyFrame();
  std::erase(routines_, s);
}

void Component::StopAllRoutines() {
  auto list = routines_;
  for (auto& s : list) StopRoutine(RoutineHandle(s));
}

int Component::runningRoutineCount() const {
  int n = 0;
  for (auto& s : routines_)
    if (!s->done) n++;
  return n;
}

}  // namespace engine
