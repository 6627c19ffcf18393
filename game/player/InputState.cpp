#include "game/player/InputState.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/audio/SoundManager.h"
#include "game/effects/CameraShake.h"
#include "game/player/Jump.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

void InputState::Awake() {
  rb_ = GetComponent<engine::Rigidbody2D>();
  jump_ = GetComponent<Jump>();
}

void InputState::FixedUpdate() {
  glm::vec2 v = rb_ ? rb_->velocity() : glm::vec2(0.0f);
  absVelX = std::fabs(v.x);
  absVelY = std::fabs(v.y);
  // Standing means on the ground: a body at the top of its jump is as still as one
  // on the floor, so the speed alone cannot tell them apart. The contacts are the
  // previous step's (this tick runs before the physics step).
  isStanding = onGround_ && !(jump_ && jump_->isJumping) && absVelY <= standingThreshold;
  onGround_ = false;
}

bool InputState::IsGround(const engine::Collision2D& collision) {
  return collision.gameObject && collision.gameObject->tag() == "PlayerGround";
}

void InputState::OnCollisionStay2D(const engine::Collision2D& collision) {
  if (IsGround(collision)) onGround_ = true;
}

void InputState::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!IsGround(collision)) return;
  onGround_ = true;
  if (gameObject().tag() != "Player" || fallingFlag) return;
  engine::Log::Info("Collsion between floor and player");
  auto* pam = GetComponent<PlayerAnimationManager>();
  const float m = Manager<GameRun>() ? Manager<GameRun>()->sprintMult : 2.0f;
  float pitch = pam && pam->isSprinting ? engine::Random::Range(m - 0.1f, m + 0.1f) : engine::Random::Range(0.9f, 1.1f);
  if (auto* sm = Manager<SoundManager>()) sm->Play("grassLand", pitch);
  if (auto* s = Manager<CameraShake>()) s->Shake(2.0f, 0.25f);
  fallingFlag = true;
}

void InputState::WriteState(nlohmann::json& out) const {
  out["isStanding"] = isStanding;
  out["fallingFlag"] = fallingFlag;
  out["absVelX"] = absVelX;
  out["absVelY"] = absVelY;
}

}  // namespace zanshin
