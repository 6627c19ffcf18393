/*
 * Keeps the list of registered animators and advances the active ones when Animate runs. The list
 * may change during that walk: additions go to the end, and removals leave a null slot that is
 * cleared afterwards.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Get() {
  // Never destroyed: animators may unregister during any static teardown order.
  static AnimatorSystem& system = *new AnimatorSystem;
  return system;
}

void AnimatorSystem::Animate() {
  iterating_ = true;
  const std::size_t count = animators_.size();  // newcomers wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
  iterating_ = false;
  std::erase(animators_, nullptr);
}

void AnimatorSystem::Register(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimatorSystem::Unregister(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  // Erasing during the walk would shift later entries down: removing index 1 while it is being
  // advanced would make the old index 2 miss its turn.
  if (iterating_)
    *it = nullptr;
  else
    animators_.erase(it);
}

std::size_t AnimatorSystem::registeredCount() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

}  // namespace engine
