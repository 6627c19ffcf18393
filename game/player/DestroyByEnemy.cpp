#include "game/player/DestroyByEnemy.h"

#include "engine/core/Log.h"
#include "game/enemies/EnemySpawner.h"
#include "game/run/GameManager.h"

namespace zanshin {

void DestroyByEnemy::DestroyPlayer() {
  if (isPlayerDead) return;
  engine::Log::Info("Player destroyed");
  isPlayerDead = true;
  // The spawner stops at once, which also stops the countdown.
  if (auto* gm = GameManager::Instance)
    if (auto* spawner = gm->enemySpawner.get()) spawner->isActive = false;
  if (!DestroyCallback.empty()) DestroyCallback.Raise();
}

}  // namespace zanshin
