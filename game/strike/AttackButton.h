#pragma once
// The strike button of touch play: a press asks the ring to grade a strike (it stays
// pending while strikes are refused) and starts the ninja's strike.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zanshin {

class PlayerMoves;
class RingShrink;

class AttackButton : public engine::Component {
 public:
  engine::Ref<PlayerMoves> playerAnim;  // the run's player, found on the first press
  engine::Ref<RingShrink> ring;
  void Attack();
  void OnDisable() override;
};

}  // namespace zanshin
