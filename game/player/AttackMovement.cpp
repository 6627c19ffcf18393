#include "game/player/AttackMovement.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/DestroyByEnemy.h"
#include "game/player/InputState.h"
#include "game/shared/PlayerMoves.h"

namespace zanshin {

void AttackMovement::Update() {
  if (!StrikePressed()) return;
  auto* dead = GetComponent<DestroyByEnemy>();
  auto* input = GetComponent<InputState>();
  if ((dead && dead->isPlayerDead) || !(input && input->isStanding)) return;
  StartRoutine(movePlayerAttack());
}

engine::Routine AttackMovement::movePlayerAttack() {
  auto* rb = GetComponent<engine::Rigidbody2D>();
  if (!rb) co_return;
  rb->SetVelocity({0.0f, 0.0f});
  rb->SetVelocity(forwardVelocity);
  co_await engine::WaitForSeconds{forwardDuration};
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetVelocity(reverseVelocity);
  co_await engine::WaitForSeconds{reverseDuration};
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetVelocity({0.0f, 0.0f});
}

}  // namespace zanshin
