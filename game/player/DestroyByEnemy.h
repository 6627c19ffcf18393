#pragma once
// The player's death on enemy contact (and when the countdown runs out).
#include "engine/core/Component.h"
#include "game/util/CallbackList.h"

namespace zanshin {

class DestroyByEnemy : public engine::Component {
 public:
  bool isPlayerDead = false;
  // Raised once per death, when the death sequence has finished.
  CallbackList DestroyCallback;

  // Kills the player now.
  void DestroyPlayer();
};

}  // namespace zanshin
