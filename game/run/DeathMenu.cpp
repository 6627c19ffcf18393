/*
 * Decides what a dead player is offered and carries the choice out. OnEnable counts the death and
 * either shows buttons or ends the run at once. Giving up goes through ImmediateDeath, which ends
 * the run in GameManager and loads the results screen; both resurrections share the
 * ResurrectPlayer routine, which waits for the animation before the run goes on.
 */
#include "game/run/DeathMenu.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/audio/SoundManager.h"
#include "game/effects/TransitionManager.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/records/StatsCounters.h"
#include "game/run/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"

namespace zanshin {

namespace {
bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj && obj->activeSelf(); }
}  // namespace

void DeathMenu::OnEnable() {
  AdsManager* ads = Manager<AdsManager>();
  if (ads) ads->deathCounter += 1;
  auto* gm = Manager<GameManager>();
  if (gm && !gm->hasUsedResurrect) {
    Show(resurrectButton, true);
    Show(resurrectGiftButton, false);
    Show(noResurrectButton, false);
    Show(dieButton, true);
    return;
  }
  // After the run's free resurrection, only a counter past its threshold offers more.
  if (!ads || ads->deathCounter <= ads->deathCounterThreshold) {
    // The present death is already counted: with a threshold of 3, a counter of 3 ends the run
    // here and 4 goes on to the gift button.
    ImmediateDeath();
    return;
  }
  // The first resurrection's routine has hidden the rest already; said again for safety.
  Show(resurrectButton, false);
  Show(noResurrectButton, false);
  Show(resurrectGiftButton, true);
  Show(dieButton, true);
}

void DeathMenu::Resurrect() {
  PlaySound("buttonClick");
  engine::Log::Info("Staring Resurrection");
  StartRoutine(ResurrectPlayer());
}

void DeathMenu::ResurrectGift() {
  // Back to zero, so the counter has to climb past the threshold once more before the next gift.
  if (auto* ads = Manager<AdsManager>()) ads->deathCounter = 0;
  StartRoutine(ResurrectPlayer());
}

void DeathMenu::Die() {
  PlaySound("buttonClick");
  ImmediateDeath();
}

void DeathMenu::ImmediateDeath() {
  if (auto* gm = Manager<GameManager>()) gm->EndGame();
  // Must follow EndGame, whose StopRun sets the time scale to 0; the other way round time would
  // stay frozen.
  engine::Time::SetTimeScale(1.0f);
  if (Manager<TransitionManager>()) Manager<TransitionManager>()->LoadScene("ResultsScreen", TransitionType::Circle);
}

void DeathMenu::UseStatue() {
  if (Manager<SoundManager>()) Manager<SoundManager>()->Play("resumeQuit", 1.0f);
}

void DeathMenu::DisableAllButtons() {
  for (auto* b :
       {&dieButton, &resurrectButton, &resurrectGiftButton, &noResurrectButton, &useStatueButton, &noUseStatueButton})
    Show(*b, false);
}

engine::Routine DeathMenu::ResurrectPlayer() {
  // Hidden before the first wait, so a second press cannot start another resurrection.
  DisableAllButtons();
  PlaySound("resurrectButton");
  auto* gm = Manager<GameManager>();
  engine::SceneObject* player = gm ? gm->player.get() : nullptr;
  auto* pam = player ? player->GetComponent<PlayerAnimationManager>() : nullptr;
  engine::Ref<PlayerAnimationManager> anim =
      pam ? pam->ref<PlayerAnimationManager>() : engine::Ref<PlayerAnimationManager>();
  // The animation runs here, not on the player, so the player's Stop() cannot end it.
  if (pam) StartRoutine(pam->PlayerResurrect());
  if (gm) gm->DisableUI();
  // Captured by reference: the handle stays in this routine's frame.
  co_await engine::WaitWhile{[&anim] { return anim && anim->isResurrecting; }};
  // Looked up again, since the manager may have gone during the wait. Without an animation manager
  // `anim` is empty and the wait ends at once.
  if (auto* g = Manager<GameManager>()) g->ResurrectGame();
  StatsCounters::IncResurrections();
}

void DeathMenu::WriteState(nlohmann::json& out) const {
  out["dieButton"] = Shown(dieButton);
  out["resurrectButton"] = Shown(resurrectButton);
  out["resurrectGiftButton"] = Shown(resurrectGiftButton);
}

}  // namespace zanshin
