/*
 * Keeps a working velocity derived from defaultVelocity and hands it to the rigid body each
 * physics step. The working value changes when sprinting starts or stops, not on every step, with
 * sprintFlag remembering which side was applied last. The opening rush replaces only the x of the
 * value sent and leaves the working velocity as it was.
 */
#include "game/world/InstantVelocity.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/shared/GameRun.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"

namespace zanshin {

void InstantVelocity::Awake() {
  if (auto* body = GetComponent<engine::Rigidbody2D>()) rb = body->ref<engine::Rigidbody2D>();
  isPaused = false;
  currentVelocity = defaultVelocity;
}

void InstantVelocity::OnEnable() {
  isPaused = false;
  // Clears any rush left from an earlier use, so a rush has to be set after the object is enabled.
  entryVelocityX = 0.0f;
  ResetVelocity();
}

void InstantVelocity::Start() {
  if (Manager<GameRun>()) gameManager = Manager<GameRun>()->ref<GameRun>();
  chargeSpeed = 0.0f;
  sprintFlag = false;
  isCharging = false;
  if (auto* gm = gameManager.get()) sprintMult = gm->sprintMult;
}

bool InstantVelocity::PlayerSprinting() const {
  auto* gm = gameManager.get();
  // The cached reference is filled only in Start; the lookup serves calls that come earlier, such
  // as ResetVelocity from OnEnable.
  if (!gm) gm = Manager<GameRun>();
  return gm && gm->IsPlayerSprinting();
}

void InstantVelocity::FixedUpdate() {
  engine::Rigidbody2D* body = rb.get();
  GameRun* gm = gameManager.get();
  if (isPaused || !gm || !gm->player) {
    if (body) body->SetVelocity({0.0f, 0.0f});
    sprintFlag = false;
    return;
  }
  bool sprinting = PlayerSprinting();
  // Each change starts again from the base speed, so factors never pile up: -12 with a factor of 2
  // becomes -24, then -12 again. A charge sets x alone and keeps y.
  if (sprinting && !sprintFlag) {
    if (isCharging)
      currentVelocity.x = chargeSpeed * sprintMult;
    else
      currentVelocity = defaultVelocity * sprintMult;
    sprintFlag = true;
  } else if (!sprinting && sprintFlag) {
    if (isCharging)
      currentVelocity.x = chargeSpeed;
    else
      currentVelocity = defaultVelocity;
    sprintFlag = false;
  }
  glm::vec2 v = currentVelocity;
  if (entryVelocityX != 0.0f && !isCharging) {
    // Reaching entryUntilX zeroes the rush speed, so moving right of it later does not start the
    // rush again.
    if (transform().position().x > entryUntilX)
      v.x = entryVelocityX * (sprinting ? sprintMult : 1.0f);
    else
      entryVelocityX = 0.0f;
  }
  if (body) body->SetVelocity(v * tigerSenseMult);
}

void InstantVelocity::ResetVelocity() {
  GameRun* gm = gameManager.get();
  if (!gm) gm = Manager<GameRun>();
  if (gm && PlayerSprinting())
    currentVelocity = defaultVelocity * tigerSenseMult * sprintMult;
  else
    currentVelocity = defaultVelocity;
  // Every copy a pool hands out says this; the text is built only for someone to read.
  if (engine::Log::Wanted(engine::LogLevel::Debug))
    engine::Log::Debug("ResetVelocity " + gameObject().name + ": " + FormatFloat(currentVelocity.x) + ", " +
                       FormatFloat(currentVelocity.y));
}

void InstantVelocity::OnDisable() {
  chargeSpeed = 0.0f;
  sprintFlag = false;
  isCharging = false;
  currentVelocity = defaultVelocity;
}

}  // namespace zanshin
