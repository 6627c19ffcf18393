#include "game/world/InstantVelocity.h"

#include "engine/core/Log.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/run/GameManager.h"
#include "game/util/Format.h"

namespace zanshin {

void InstantVelocity::OnEnable() {
  isPaused = false;
  ResetVelocity();
}

void InstantVelocity::ResetVelocity() {
  auto* gm = GameManager::Instance;
  auto* player = gm ? gm->player.get() : nullptr;
  auto* anim = player ? player->GetComponent<PlayerAnimationManager>() : nullptr;
  if (anim && anim->isSprinting)
    currentVelocity = defaultVelocity * tigerSenseMult * gm->sprintMult;
  else
    currentVelocity = defaultVelocity;
  engine::Log::Debug("ResetVelocity " + gameObject().name + ": " + FormatFloat(currentVelocity.x) + ", " +
                     FormatFloat(currentVelocity.y));
}

}  // namespace zanshin
