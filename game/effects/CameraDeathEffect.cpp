#include "game/effects/CameraDeathEffect.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "game/effects/PostProfile.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

float CameraDeathEffect::IntensityFor(bool runLive, bool playerDead, float remaining, float span) {
  if (!runLive || playerDead || span <= 0.0f || remaining > span) return 0.0f;
  // Below zero the countdown has already ended the run; never past full strength.
  return std::clamp(1.0f - remaining / span, 0.0f, 1.0f);
}

void CameraDeathEffect::Awake() {
  SetManager(this);
  if (!profile) profile = ScreenPostProfile();
  vignetteEffect = &profile->vignette;
}

void CameraDeathEffect::Update() {
  if (!vignetteEffect) return;
  GameRun* gm = Manager<GameRun>();
  bool dead = gm && gm->IsPlayerDead();
  vignetteEffect->intensity = IntensityFor(GameRun::gameStarted && gm, dead, gm ? gm->timeRemaining : 0.0f, duration);
}

void CameraDeathEffect::OnDisable() {
  // The stack outlives the screen: leave no darkening behind for the menus.
  if (vignetteEffect) vignetteEffect->intensity = 0.0f;
}

void CameraDeathEffect::OnDestroy() { ReleaseManager(this); }

void CameraDeathEffect::WriteState(nlohmann::json& out) const {
  out["duration"] = duration;
  if (vignetteEffect)
    out["vignetteEffect"] = {{"enabled", vignetteEffect->enabled}, {"intensity", vignetteEffect->intensity}};
}

}  // namespace zanshin
