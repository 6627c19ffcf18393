#pragma once
// The mover of everything that travels at a constant velocity.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace zanshin {

class InstantVelocity : public engine::Component {
 public:
  glm::vec2 defaultVelocity{0.0f};
  glm::vec2 currentVelocity{0.0f};
  float tigerSenseMult = 1.0f;
  bool isPaused = false;

  void OnEnable() override;
  // Recomputes currentVelocity from the default, the sprint and Tiger Sense.
  void ResetVelocity();
};

}  // namespace zanshin
