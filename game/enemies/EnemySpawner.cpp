#include "game/enemies/EnemySpawner.h"

#include <nlohmann/json.hpp>

namespace zanshin {

void EnemySpawner::ResetSpawner() { currEnemyCounter = 0; }

void EnemySpawner::StartEnemyGenerator() { StartRoutine("EnemyGenerator", EnemyGenerator()); }

void EnemySpawner::Stop() { StopRoutine("EnemyGenerator"); }

void EnemySpawner::UpdateEnemyCounter() { currEnemyCounter++; }

engine::Routine EnemySpawner::EnemyGenerator() {
  co_await engine::WaitForSeconds{startDelay};
  while (isActive) co_await engine::NextFrame{};
}

void EnemySpawner::WriteState(nlohmann::json& out) const {
  out["isActive"] = isActive;
  out["currEnemyCounter"] = currEnemyCounter;
}

}  // namespace zanshin
