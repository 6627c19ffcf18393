#include "game/effects/CameraDeathEffect.h"

#include <algorithm>

#include "game/effects/PostProfile.h"
#include "game/player/DestroyByEnemy.h"
#include "game/run/GameManager.h"

namespace zanshin {

float CameraDeathEffect::IntensityFor(bool runLive, bool playerDead, float remaining, float span) {
  if (!runLive || playerDead || span <= 0.0f || remaining > span) return 0.0f;
  // Below zero the countdown has already ended the run; never past full strength.
  return std::clamp(1.0f - remaining / span, 0.0f, 1.0f);
}

void CameraDeathEffect::Awake() {
  Instance = this;
  if (!profile) profile = ScreenPostProfile();
  vignetteEffect = &profile->vignette;
}

void CameraDeathEffect::Update() {
  if (!vignetteEffect) return;
  GameManager* gm = GameManager::Instance;
  bool dead = false;
  if (gm)
    if (auto* p = gm->player.get())
      if (auto* dbe = p->GetComponent<DestroyByEnemy>()) dead = dbe->isPlayerDead;
  vignetteEffect->intensity =
      IntensityFor(GameManager::gameStarted && gm, dead, gm ? gm->timeRemaining : 0.0f, duration);
}

void CameraDeathEffect::OnDisable() {
  // The stack outlives the screen: leave no darkening behind for the menus.
  if (vignetteEffect) vignetteEffect->intensity = 0.0f;
}

void CameraDeathEffect::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace zanshin
