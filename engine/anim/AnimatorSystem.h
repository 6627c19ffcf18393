#pragma once
// Advances every enabled Animator in the engine's animation phase (after the late
// ticks), with the scaled or unscaled frame step per its update mode. Add it to the
// engine once: engine.AddSystem(&AnimatorSystem::Get()).
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;

class AnimatorSystem final : public System {
 public:
  static AnimatorSystem& Get();

  void Animate() override;

  // Animators enter on OnEnable and leave on OnDisable; one enabled during the
  // animation phase starts with the next frame.
  void Register(Animator* animator);
  void Unregister(Animator* animator);
  std::size_t registeredCount() const;

 private:
  AnimatorSystem() = default;
  std::vector<Animator*> animators_;
  bool iterating_ = false;
};

}  // namespace engine
