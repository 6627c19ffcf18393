#pragma once
// The player's move flags: the interface between the player's moves and the rest of
// the game.
#include "engine/core/Component.h"

namespace zanshin {

class PlayerAnimationManager : public engine::Component {
 public:
  bool isJumping = false;
  bool isHardAttacking = false;
  bool isTeleporting = false, isTeleporting2 = false, isTeleporting3 = false, isTeleporting4 = false,
       isTeleporting5 = false;
  bool isSprinting = false;
  bool isInvulnerable = false;
  bool isResurrecting = false;
  bool isAttacking = false;
};

}  // namespace zanshin
