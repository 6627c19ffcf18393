#pragma once
// The keyboard's strike lunge: a short push forward and back on every Space press.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace zanshin {

class AttackMovement : public engine::Component {
 public:
  glm::vec2 forwardVelocity{80.0f, 0.0f}, reverseVelocity{-80.0f, 0.0f};
  float forwardDuration = 0.05f, reverseDuration = 0.05f;

  void Update() override;
  engine::Routine movePlayerAttack();
};

}  // namespace zanshin
