/*
 * Slows the game by handing factors to other objects and later setting them back to 1. TigerSense
 * calls Apply at the start and end of the effect, then waits out the cooldown at normal speed;
 * Stop cuts this short and resets the factors itself. Enemies and pickups are found by tag on each
 * Apply, while the ground, orb spawner and game manager are found once in Start.
 */
#include "game/abilities/TigerSenseAbility.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/effects/AnimatedTexture.h"
#include "game/enemies/EnemySpawner.h"
#include "game/shared/GameRun.h"
#include "game/world/InstantVelocity.h"
#include "game/world/Spawner.h"

namespace zanshin {

TigerSenseAbility::TigerSenseAbility() {
  isReady = true;
  tier = TierType::Tier2;
  cooldownTime = 10.0f;
  effectDuration = 10.0f;
}

void TigerSenseAbility::Start() {
  auto& e = engine::Engine::Get();
  if (auto* g = e.FindWithTag("Background_PlayerGround"))
    if (auto* t = g->GetComponent<AnimatedTexture>()) foreground = t->ref<AnimatedTexture>();
  if (auto* o = e.FindWithTag("OrbSpawner"))
    if (auto* s = o->GetComponent<Spawner>()) orbSpawner = s->ref<Spawner>();
  if (auto* o = e.FindWithTag("GameManager"))
    if (auto* gm = o->GetComponent<GameRun>()) gameManager = gm->ref<GameRun>();
}

void TigerSenseAbility::Activate() {
  if (!isReady) return;
  engine::Log::Info("Tiger Sense activated");
  StartRoutine("TigerSense", TigerSense());
}

void TigerSenseAbility::Apply(float f, float spawnerMult, bool animations) {
  auto& e = engine::Engine::Get();
  // Searched anew each time, so enemies that appeared during the effect are included in the reset,
  // and ones already gone are not touched.
  for (auto* o : e.FindGameObjectsWithTag("Enemy")) {
    if (auto* iv = o->GetComponent<InstantVelocity>()) iv->tigerSenseMult = f;
    if (animations)
      for (auto* a : o->GetComponentsInChildren<engine::Animator>(true)) a->speed = f;
  }
  for (auto* o : e.FindGameObjectsWithTag("Pickup"))
    if (auto* iv = o->GetComponent<InstantVelocity>()) iv->tigerSenseMult = f;
  if (auto* g = foreground.get()) g->tigerSenseMult = f;
  // An entry whose object is gone, or has no AnimatedTexture, is skipped.
  for (auto& b : backgrounds)
    if (auto* t = b ? b->GetComponent<AnimatedTexture>() : nullptr) t->tigerSenseMult = f;
  if (auto* s = enemySpawner.get()) s->tigerSenseMult = spawnerMult;
  if (auto* s = orbSpawner.get()) s->tigerSenseMult = spawnerMult;
  if (auto* gm = gameManager.get()) gm->tigerSenseMult = f;
}

engine::Routine TigerSenseAbility::TigerSense() {
  isReady = false;
  // Movement and spawn delays need opposite factors: a `mult` of 2 halves speeds to 0.5 and
  // doubles the delays. The test for 0 avoids a division by zero.
  const float f = mult != 0.0f ? 1.0f / mult : 1.0f;
  Apply(f, mult, true);
  co_await engine::WaitForSeconds{effectDuration};
  Apply(1.0f, 1.0f, true);
  co_await engine::WaitForSeconds{cooldownTime};
  // With the defaults this is reached 20 s after activation, 10 s of effect and 10 s of cooldown.
  isReady = true;
}

void TigerSenseAbility::Stop() {
  Ability::Stop();
  isReady = true;
  Apply(1.0f, 1.0f, false);  // the enemies' animation speed is left as it is
}

}  // namespace zanshin
