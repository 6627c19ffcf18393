#include "game/strike/AttackButton.h"

#include "game/shared/GameRun.h"
#include "game/shared/PlayerMoves.h"
#include "game/strike/RingShrink.h"
#include "game/util/Manager.h"

namespace zanshin {

void AttackButton::Attack() {
  if (auto* r = ring.get()) r->isTouchAttackPressed = true;
  // A new run brings a new player: follow the run's current one.
  GameRun* run = Manager<GameRun>();
  engine::SceneObject* p = run ? run->player.get() : nullptr;
  if (p && (!playerAnim || &playerAnim->gameObject() != p))
    if (auto* moves = p->GetComponent<PlayerMoves>()) playerAnim = moves->ref<PlayerMoves>();
  if (auto* moves = playerAnim.get()) moves->TouchAttack();
}

void AttackButton::OnDisable() {
  if (auto* r = ring.get()) r->isTouchAttackPressed = false;
}

}  // namespace zanshin
