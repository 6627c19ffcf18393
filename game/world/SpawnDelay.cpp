#include "game/world/SpawnDelay.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/run/GameManager.h"

namespace zanshin {

float DrawSpawnDelay(glm::vec2 range, float tigerSenseMult) {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->IsPlayerSprinting()) {
    float sprintMult = gm->sprintMult;
    engine::Log::Debug("Sprint delay");
    return engine::Random::Range(range.x / sprintMult * tigerSenseMult, tigerSenseMult * (range.y / sprintMult));
  }
  return engine::Random::Range(range.x * tigerSenseMult, tigerSenseMult * range.y);
}

}  // namespace zanshin
