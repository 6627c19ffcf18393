/*
 * Each frame a ray towards the strike area yields a distance, and that distance trips two latches:
 * the warning first, then the attack. Raising the warning creates a cue copy that follows the
 * enemy and is remembered, so the attack can flash it and Stop can release it. The attack runs as
 * a routine over many frames and counts the enemy's clip time, not plain time. The latches are
 * re-armed between appearances, the warning's in Stop and the attack's in OnEnable, so a reused
 * enemy can warn and strike afresh.
 */
#include "game/enemies/JumpAttack_AI.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Warning.h"
#include "game/util/Format.h"
#include "game/util/SpriteAnimation.h"
#include "game/world/EnemyKinds.h"
#include "game/world/InstantVelocity.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

namespace {
// Goes by the kind's table entry, whereas IsCharger goes by the trigger name, so a new charging
// kind needs both set to wind up and to rush. A kind missing from the table does not wind up.
bool WindsUp(const Enemy& enemy) {
  const EnemyKind* kind = EnemyKinds::Of(enemy.type);
  return kind && kind->attack == EnemyKind::Attack::Charge;
}
}  // namespace

void JumpAttack_AI::Start() {
  ringBoxMask = engine::Physics2D::GetMask({"RingBox"});
  if (auto* box = GetComponent<engine::BoxCollider2D>()) enemyHitBox = box->ref<engine::BoxCollider2D>();
  if (auto* a = gameObject().GetComponentInChildren<engine::Animator>()) animator = a->ref<engine::Animator>();
  rayCastOrigin = {0.0f, 0.0f};
  isJumpAttacking = false;
  // True means no warning is left to raise, so with warnings switched off it starts out true and
  // Update needs just one test.
  warningFlag = !warningEnabled;
}

void JumpAttack_AI::OnEnable() {
  hasAttacked = false;
  if (IsCharger())
    if (auto* iv = GetComponent<InstantVelocity>()) iv->ResetVelocity();
}

void JumpAttack_AI::OnDisable() { Stop(); }
void JumpAttack_AI::OnDestroy() { Stop(); }

void JumpAttack_AI::Stop() {
  StopAllRoutines();
  // Stopping the routine cuts it off before its last line, which would have cleared this flag.
  isJumpAttacking = false;
  warningFlag = !warningEnabled;
  // This appearance is over: its cue lets go, before a reused copy of this enemy could
  // take it along.
  if (engine::SceneObject* w = warningCopy.get())
    if (auto* warning = w->GetComponent<Warning>()) warning->Unfollow();
  warningCopy.reset();
  if (IsCharger())
    if (auto* iv = GetComponent<InstantVelocity>()) {
      iv->currentVelocity.x = -100.0f;
      iv->isCharging = false;
    }
}

void JumpAttack_AI::Update() {
  engine::BoxCollider2D* hitBox = enemyHitBox.get();
  if (!hitBox) return;
  glm::vec3 p = transform().position();
  float halfHeight = 0.0f;
  if (engine::SpriteRenderer* sprite = FindSprite(gameObject())) halfHeight = sprite->bounds().extents.y;
  rayCastOrigin = {p.x, p.y + halfHeight};

  // Opposite to the hit box's right-hand axis: leftwards for an unrotated enemy.
  float rad = glm::radians(hitBox->transform().rotation());
  glm::vec2 dir{-std::cos(rad), -std::sin(rad)};
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(rayCastOrigin, dir, rayCastDist, ringBoxMask);
  // With nothing in reach distFromPlayer keeps its old value and neither latch is tested.
  if (!hit) return;
  engine::ColliderDistance2D d = engine::Physics2D::Distance(*hit.collider, *hitBox);
  distFromPlayer = d.isValid ? d.distance : hit.distance;

  // With warnings on and the default thresholds, an enemy 80 away warns and one 40 away attacks.
  // If it is first measured at 40 both happen in this one update, warning first, so the attack
  // finds a cue to flash.
  if (!warningFlag && distFromPlayer < warningThreshold) {
    if (warningObj) {
      glm::vec3 at{hitBox->bounds().center.x + warningOffset, 20.0f, 0.0f};
      if (engine::SceneObject* w = SceneObjectUtil::Instantiate(*warningObj, at)) {
        warningCopy = w->ref();
        engine::Log::Debug("Warning " + w->name + " raised by " + gameObject().name);
        auto* mine = GetComponent<InstantVelocity>();
        if (auto* iv = w->GetComponent<InstantVelocity>()) {
          if (mine) iv->defaultVelocity = mine->defaultVelocity;
          iv->ResetVelocity();
        }
        if (auto* warning = w->GetComponent<Warning>()) {
          warning->Follow(gameObject());
          warning->PlayEffect();
        }
      }
    }
    // Set even if no cue could be made, so the attempt is not repeated every frame.
    warningFlag = true;
    // A charger winds up at its warning.
    if (auto* enemy = GetComponent<Enemy>(); enemy && WindsUp(*enemy))
      if (auto* a = animator.get()) a->SetTrigger("PrepareCharge");
  }

  if (distFromPlayer < distThreshold && !isJumpAttacking && !hasAttacked) {
    PrintDebug(hit.collider->gameObject().name);
    if (IsCharger())
      if (auto* iv = GetComponent<InstantVelocity>()) {
        iv->isCharging = true;
        iv->chargeSpeed = chargeAttackSpeed;
        iv->currentVelocity.x = chargeAttackSpeed;
      }
    StartRoutine("JumpAttack", JumpAttack());
  }
}

void JumpAttack_AI::Rush(float speed) {
  auto* iv = GetComponent<InstantVelocity>();
  if (!iv) return;
  iv->isCharging = true;
  iv->chargeSpeed = speed;
  // chargeSpeed keeps the plain speed and the sprint factor goes into the current velocity alone:
  // -200 with a factor of 1.5 moves at -300.
  iv->currentVelocity.x = iv->sprintFlag ? speed * iv->sprintMult : speed;
}

void JumpAttack_AI::EndRush() {
  auto* iv = GetComponent<InstantVelocity>();
  if (!iv) return;
  iv->isCharging = false;
  iv->currentVelocity = iv->sprintFlag ? iv->defaultVelocity * iv->sprintMult : iv->defaultVelocity;
}

engine::Routine JumpAttack_AI::JumpAttack() {
  isJumpAttacking = true;
  hasAttacked = true;
  if (auto* a = animator.get()) a->SetTrigger(triggerName);
  if (engine::SceneObject* w = warningCopy.get())
    if (auto* warning = w->GetComponent<Warning>()) warning->Tell();
  // A speed of zero or less counts as 1, which keeps the division below valid; a 0.5 second clip
  // at speed 2 lasts 0.25 seconds.
  float speed = animationSpeed > 0.0f ? animationSpeed : 1.0f;
  float length = jumpAttackAnimation / speed;
  // The attack's time runs with the enemy's clip: not while it stands frozen (a perfect
  // kill), and slower under Tiger Sense, so the leap's flight and its arc stay together.
  auto* mover = GetComponent<InstantVelocity>();
  auto clipTime = [mover] {
    if (!mover) return engine::Time::deltaTime();
    return mover->isPaused ? 0.0f : engine::Time::deltaTime() * mover->tigerSenseMult;
  };
  float done = 0.0f;
  if (leapSpeed != 0.0f) {
    // Capped at the clip's length. A 0.5 second clip with a 0.2 second wind-up crouches for 0.2
    // and leaps for 0.3, because done carries over into the second loop.
    const float windup = std::min(windupSeconds, length);
    for (; done < windup; done += clipTime()) co_await engine::NextFrame{};
    Rush(leapSpeed);
  }
  for (; done < length; done += clipTime()) co_await engine::NextFrame{};
  if (leapSpeed != 0.0f) EndRush();
  isJumpAttacking = false;
}

void JumpAttack_AI::PrintDebug(const std::string& name) {
  if (!debug) return;
  engine::Log::Debug("JumpAttack!");
  engine::Log::Debug(name);
  engine::Log::Debug(std::string("isJumpAttacking: ") + (isJumpAttacking ? "True" : "False"));
  engine::Log::Debug("distFromPlayer: " + FormatFloat(distFromPlayer));
  engine::Log::Debug("distThreshold: " + FormatFloat(distThreshold));
  engine::Log::Debug("rayCastOrigin.x: " + FormatFloat(rayCastOrigin.x));
  engine::Log::Debug("rayCastOrigin.y: " + FormatFloat(rayCastOrigin.y));
}

}  // namespace zanshin
