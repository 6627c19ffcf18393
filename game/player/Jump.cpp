/*
 * Runs a timed jump that holds isJumping up for the clip's playing time and lowers InputState's
 * fallingFlag, so that the next ground contact counts as a landing.
 */
#include "game/player/Jump.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/player/InputState.h"
#include "game/util/Format.h"

namespace zanshin {

void Jump::Stop() {
  StopAllRoutines();
  if (auto* a = gameObject().GetComponentInChildren<engine::Animator>(true)) a->speed = 0.0f;
}

engine::Routine Jump::playerJump() {
  isJumping = true;
  if (auto* input = GetComponent<InputState>()) input->fallingFlag = false;
  if (auto* a = gameObject().GetComponentInChildren<engine::Animator>(true)) a->SetTrigger("PlayerJump");
  // A 1-second clip at speed 2 waits 0.5 seconds; a speed of zero waits the plain clip length.
  float d = jumpAnimationSpeed > 0.0f ? jumpAnimation / jumpAnimationSpeed : jumpAnimation;
  engine::Log::Info("Length of current animation  = " + FormatFloat(d));
  co_await engine::WaitForSecondsRealtime{d};
  engine::Log::Info("ended jump animation");
  isJumping = false;
}

}  // namespace zanshin
