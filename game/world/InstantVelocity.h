#pragma once
// The mover of everything that travels at a constant velocity: each physics step it
// gives its body the velocity, scaled while the player sprints and by the Tiger Sense
// factor, and zero while paused.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}

namespace zanshin {

class GameRun;

class InstantVelocity : public engine::Component {
 public:
  glm::vec2 defaultVelocity{0.0f};
  glm::vec2 currentVelocity{0.0f};
  bool isPaused = false;
  float sprintMult = 2.0f;
  bool isCharging = false;
  float chargeSpeed = 0.0f;
  float tigerSenseMult = 1.0f;
  bool sprintFlag = false;
  // An opening rush: while the body is right of entryUntilX it moves at entryVelocityX
  // (times the sprint and Tiger Sense factors), then settles to its own pace for good.
  // 0 for none; the enemy spawner sets it on a run's first attackable release.
  float entryVelocityX = 0.0f;
  float entryUntilX = 0.0f;

  engine::Ref<engine::Rigidbody2D> rb;
  engine::Ref<GameRun> gameManager;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDisable() override;

  // Recomputes currentVelocity from the default, the sprint and Tiger Sense.
  void ResetVelocity();

 private:
  bool PlayerSprinting() const;
};

}  // namespace zanshin
