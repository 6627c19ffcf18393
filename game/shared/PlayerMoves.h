#pragma once
// The player as the strike sees it: the move flags the ring and the kills read, and the
// calls the perfect kill makes on the ninja. PlayerAnimationManager (player/) is the
// one implementation, reached as the run's player's component.
//
// Read:
//   isAttacking, isAttacking2, isDashing, isJumping, isHardAttacking, isTeleporting..5,
//   isSprinting, isInvulnerable, isResurrecting      the move flags
//   projectile                  the ghost's template (its slashes play the kills' slash)
//
// Call:
//   TouchAttack()               a strike from the attack button
//   LaunchProjectile()          send one ghost from the player; returns it
//   HardAttack()                the perfect kill's pose
//   SetIsSlowMo(on)             the slow-motion look of the ninja
//   StartRun()                  back to running after the slow motion
//
// StrikePressed(): the strike's key or button went down this frame. The one reading of
// the strike input: the ring's judgement, the ninja's swing and its lunge all take it.
#include "engine/core/Component.h"
#include "game/shared/Controls.h"

namespace engine {
class Template;
}

namespace zanshin {

inline bool StrikePressed() { return Controls::Down(Action::Strike); }

class PlayerMoves : public engine::Component {
 public:
  const engine::Template* projectile = nullptr;
  bool isAttacking = false, isAttacking2 = false, isDashing = false, isJumping = false, isHardAttacking = false;
  bool isTeleporting = false, isTeleporting2 = false, isTeleporting3 = false, isTeleporting4 = false,
       isTeleporting5 = false;
  bool isSprinting = false, isInvulnerable = false, isResurrecting = false;

  bool AnySmokeStage() const {
    return isTeleporting || isTeleporting2 || isTeleporting3 || isTeleporting4 || isTeleporting5;
  }

  virtual void TouchAttack() = 0;
  virtual engine::SceneObject* LaunchProjectile() = 0;
  virtual void HardAttack() = 0;
  virtual void SetIsSlowMo(bool val) = 0;
  virtual void StartRun() = 0;
};

}  // namespace zanshin
