/*
 * Runs the ability as one coroutine: Activate starts it, and isReady stays false from its first
 * step until the cooldown ends, so a press in between does nothing. The coroutine shifts the
 * player and the ring box by `distance`, waits, puts both back at their stored positions, blinks
 * and then cools down. With the default times that is 10 + 3.5 + 5 = 18.5 s. Stop relies on the
 * same stored box position.
 */
#include "game/abilities/FocusAbility.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/DestroyOffscreen.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/shared/TargetLock.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

FocusAbility::FocusAbility() {
  isReady = true;
  tier = TierType::Tier1;
  cooldownTime = 5.0f;
  effectDuration = 10.0f;
}

void FocusAbility::Start() {
  auto& e = engine::Engine::Get();
  if (auto* box = e.FindWithTag("RingBox")) {
    ringBoxObj = box->ref();
    // Stored here as well as in Focus, so a Stop before the first activation leaves the box where
    // it started.
    prevRingBoxPos = box->transform.position();
  }
  if (auto* sensor = e.FindWithTag("NinjaSensor")) ninjaSesnor = sensor->ref();
  if (auto* sr = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true))
    spriteRenderer = sr->ref<engine::SpriteRenderer>();
}

void FocusAbility::Activate() {
  if (!isReady) return;
  engine::Log::Info("Focus activated");
  StartRoutine("Focus", Focus());
}

void FocusAbility::SetAlpha(float a) {
  if (auto* sr = spriteRenderer.get()) sr->color.a = a;
}

engine::Routine FocusAbility::Focus() {
  isReady = false;
  prevPlayerPos = transform().position();
  if (auto* box = ringBoxObj.get()) prevRingBoxPos = box->transform.position();
  // Out of the scene is not out of the run: the edge remover waits until the ninja is back.
  SetEdgeRemover(false);
  // Out of the scene he cannot be touched either: a charger's rush runs on past the
  // screen's edge and would otherwise find him there.
  if (auto* moves = GetComponent<PlayerAnimationManager>()) moves->isInvulnerable = true;
  // Both shifts start from the stored positions, so the two keep their distance: with -100, a
  // player at x = 3 goes to -97.
  transform().SetPosition(prevPlayerPos + glm::vec3(distance, 0.0f, 0.0f));
  if (auto* box = ringBoxObj.get()) box->transform.SetPosition(prevRingBoxPos + glm::vec3(distance, 0.0f, 0.0f));
  if (auto* sensor = Manager<TargetLock>()) SceneObjectUtil::Destroy(sensor->enemy.get());
  co_await engine::WaitForSeconds{effectDuration};

  auto* pam = GetComponent<PlayerAnimationManager>();
  if (pam) pam->isInvulnerable = true;
  SetAlpha(0.5f);
  if (pam) pam->StopJumping();
  auto* body = GetComponent<engine::Rigidbody2D>();
  // The body is fully frozen while it is moved back; afterwards only its rotation stays frozen.
  if (body) body->constraints = engine::RigidbodyConstraints2D::FreezeAll;
  transform().SetPosition(prevPlayerPos);
  if (auto* box = ringBoxObj.get()) box->transform.SetPosition(prevRingBoxPos);
  if (body) body->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
  // Must follow the move back, or the remover would run while the ninja is still out of the scene.
  SetEdgeRemover(true);
  co_await engine::WaitForSeconds{kBlinkStep};
  // With the wait above, the ninja turns opaque at 0.5, 1.5 and 2.5 s and half transparent at 0,
  // 1, 2 and 3 s.
  for (float a : {1.0f, 0.5f, 1.0f, 0.5f, 1.0f, 0.5f}) {
    SetAlpha(a);
    co_await engine::WaitForSeconds{kBlinkStep};
  }
  SetAlpha(1.0f);
  if (auto* p = GetComponent<PlayerAnimationManager>()) p->isInvulnerable = false;
  co_await engine::WaitForSeconds{cooldownTime};
  isReady = true;
}

void FocusAbility::SetEdgeRemover(bool on) {
  if (auto* remover = GetComponent<DestroyOffscreen>()) remover->SetEnabled(on);
}

void FocusAbility::Stop() {
  Ability::Stop();
  SetEdgeRemover(true);
  if (auto* box = ringBoxObj.get()) box->transform.SetPosition(prevRingBoxPos);
  SetAlpha(1.0f);
  // Ready at once: a stopped ability does not serve out its cooldown.
  isReady = true;
}

}  // namespace zanshin
