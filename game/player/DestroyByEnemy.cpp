#include "game/player/DestroyByEnemy.h"

#include "engine/core/Log.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

void DestroyByEnemy::DestroyPlayer() {
  if (isPlayerDead) return;
  engine::Log::Info("Player destroyed");
  isPlayerDead = true;
  // The spawner stops at once, which also stops the countdown.
  if (auto* gm = Manager<GameRun>()) gm->StopEnemySpawner();
  if (!DestroyCallback.empty()) DestroyCallback.Raise();
}

}  // namespace zanshin
