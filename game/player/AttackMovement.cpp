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
  // The lunge and its return are timed in game time but moved in physics steps, which
  // need not split the two halves alike: each strike would leave the ninja a step or two
  // off where he stood, and over a run he would wander off his mark (and off the screen).
  // The return ends where the lunge began.
  const float markX = rb->position().x;
  rb->SetVelocity({0.0f, 0.0f});
  rb->SetVelocity(forwardVelocity);
  co_await engine::WaitForSeconds{forwardDuration};
  if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetVelocity(reverseVelocity);
  co_await engine::WaitForSeconds{reverseDuration};
  if (auto* body = GetComponent<engine::Rigidbody2D>()) {
    body->SetVelocity({0.0f, 0.0f});
    body->MovePosition({markX, body->position().y});
  }
}

}  // namespace zanshin
