// The run controller's side of a death: continuing the run after a resurrection, and
// the application going to the background.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/DeathWarning.h"
#include "game/enemies/DestroyOffscreen.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/DestroyByEnemy.h"
#include "game/player/InputState.h"
#include "game/player/Jump.h"
#include "game/records/StatsData.h"
#include "game/run/GameManager.h"
#include "game/run/PauseMenu.h"
#include "game/run/RunHud.h"
#include "game/run/TimeManager.h"
#include "game/strike/RingShrink.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"
#include "game/world/InstantVelocity.h"
#include "game/world/Spawner.h"

namespace zanshin {

using engine::SceneObject;

void GameManager::ResurrectGame() {
  // The life that ended keeps every award it earned.
  SettleScore();
  hasUsedResurrect = true;
  if (auto* tm = timeManager.get()) tm->ManipulateTime(speedMult, 1.0f);

  Hud().ShowCountdown(true);  // at its normal size
  if (auto* label = Hud().Countdown()) label->color = engine::Color::White();
  timeRemaining = runClock.timeStart;

  SceneObject* p = player.get();
  if (p) {
    if (auto* dbe = p->GetComponent<DestroyByEnemy>()) dbe->isPlayerDead = false;
    if (auto* input = p->GetComponent<InputState>()) input->Reset();
    if (auto* jump = p->GetComponent<Jump>()) jump->Reset();
  }
  for (auto* o : engine::Engine::Get().FindGameObjectsWithTag("ParticleEffects"))
    if (auto* iv = o->GetComponent<InstantVelocity>()) iv->ResetVelocity();

  // The spawners carry on where they were: the tier and its counts are kept.
  if (auto* s = enemySpawner.get()) {
    s->isActive = true;
    s->StartEnemyGenerator();
  }
  if (auto* s = TimeOrbSpawner.get()) s->isActive = true;
  for (auto& c : cloudSpawners)
    if (auto* s = c.get()) s->isActive = true;

  Hud().ShowStreakBar();
  Show(pauseButton, true);
  Show(Hud().bestScoreBackground, false);
  Show(equipmentAll, true);
  Show(deathMenu, false);

  if (p) {
    if (auto* off = p->GetComponent<DestroyOffscreen>()) off->DestroyCallback.Add(this, [this] { OnPlayerKilled(); });
    if (auto* dbe = p->GetComponent<DestroyByEnemy>()) dbe->DestroyCallback.Add(this, [this] { OnPlayerKilled(); });
  }
  gameStarted = true;

  ResetStreak();
  runScore.scoreNoResurrect = 0;
  if (auto* ring = ringShrinkSpawner.get()) ring->reset();
  SetButtons(true);
  SetDustParticle(1.0f);
  ResumeCloudSpeed();
}

void GameManager::DisableUI() {
  if (auto* d = deathObj.get())
    if (auto* w = d->GetComponent<DeathWarning>()) w->StopEffect();
  StopSound("deathEffect1");
  StopSound("deathEffect2");
  Hud().HideStartPrompt();
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) {
    engine::Log::Info("Application Paused");
    if (PauseMenu::isPaused) {
      // The pause menu keeps control. A flag left from an earlier background trip
      // must not let this trip's return unpause the game behind the open menu.
      appPauseFlag = false;
      return;
    }
    PauseMenu::isPaused = true;
    prevTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    appPauseFlag = true;
    return;
  }
  if (appPauseFlag) {
    PauseMenu::isPaused = false;
    engine::Time::SetTimeScale(prevTimeScale);
  }
  engine::Log::Info("Application UnPaused");
}

}  // namespace zanshin
