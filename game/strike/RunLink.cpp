/*
 * Gives player and strike code free functions onto the current run, so callers need not hold or
 * check a GameManager. Each call that needs the manager fetches the instance afresh and, when
 * there is none, returns a neutral value or does nothing. The live flag, pause flag and background
 * list are static and are read without an instance.
 */
#include "game/strike/RunLink.h"

#include "engine/core/Component.h"
#include "game/run/GameManager.h"
#include "game/run/PauseMenu.h"
#include "game/run/TimeManager.h"

namespace zanshin::run {

namespace {
// May be null, so each user tests it. The pointer is not cached here, which lets a replaced
// manager take effect on the next call.
GameManager* Gm() { return GameManager::Instance; }
}  // namespace

bool IsLive() { return GameManager::gameStarted; }
bool IsPaused() { return PauseMenu::isPaused; }
// With no manager the keyboard counts as allowed, so input is not locked out before a run exists.
bool KeyboardAllowed() { return !Gm() || Gm()->isKeyboardAllowed; }
float SpeedMult() { return Gm() ? Gm()->speedMult : 1.0f; }
// The fallbacks 2 here and 3 below keep sprinting faster than the plain speed of 1 when there is
// no manager.
float SprintMult() { return Gm() ? Gm()->sprintMult : 2.0f; }
float GrandJewelSprintMult() { return Gm() ? Gm()->grandJewelSprintMult : 3.0f; }
bool HeavenlySwordEquipped() { return Gm() && Gm()->isHeavenlySwordEquipped; }
bool UndyingLightEquipped() { return Gm() && Gm()->isUndyingLightEquipped; }
void SetDustParticle(float speed) {
  if (Gm()) Gm()->SetDustParticle(speed);
}
float GetDustParticleSpeed() { return Gm() ? Gm()->GetDustParticleSpeed() : 1.0f; }
engine::SceneObject* Player() { return Gm() ? Gm()->player.get() : nullptr; }

// An inactive host is skipped and its points are dropped rather than queued; UpdateTime does the
// same with seconds.
void UpdateScore(engine::Component& host, int points) {
  if (Gm() && host.isActiveAndEnabled()) host.StartRoutine(Gm()->UpdateScore(points));
}
void UpdateTime(engine::Component& host, int seconds) {
  if (Gm() && host.isActiveAndEnabled()) host.StartRoutine(Gm()->UpdateTime(seconds));
}
void IncrementStreak() {
  if (Gm()) Gm()->IncrementStreak();
}
void ResetStreak() {
  if (Gm()) Gm()->ResetStreak();
}
void IncPerfectKill() {
  if (Gm()) Gm()->IncPerfectKill();
}
void IncGreatKill() {
  if (Gm()) Gm()->IncGreatKill();
}
void IncOkayKill() {
  if (Gm()) Gm()->IncOkayKill();
}
void IncAwfulKill() {
  if (Gm()) Gm()->IncAwfulKill();
}
void IncDisgracefulKill() {
  if (Gm()) Gm()->IncDisgracefulKill();
}
bool DragonTeardropCheck() {
  // The teardrop's break effect belongs to the run; until it exists the flag alone
  // decides, and is spent once.
  GameManager* gm = Gm();
  // A missing manager reads as no teardrop, so the disgrace stands. A true result uses up the
  // flag, so call this once per disgrace.
  if (!gm || !gm->isDragonTeardropAvailable) return false;
  gm->isDragonTeardropAvailable = false;
  return true;
}

EnemySpawner* Enemies() { return Gm() ? Gm()->enemySpawner.get() : nullptr; }
Spawner* TimeOrbs() { return Gm() ? Gm()->TimeOrbSpawner.get() : nullptr; }
std::vector<engine::SceneObject*> Backgrounds() {
  std::vector<engine::SceneObject*> out;
  for (auto& b : GameManager::backgrounds)
    if (auto* o = b.get()) out.push_back(o);
  return out;
}
void ManipulateTime(float value, float duration) {
  if (GameManager* gm = Gm())
    if (auto* tm = gm->timeManager.get()) tm->ManipulateTime(value, duration);
}

}  // namespace zanshin::run
