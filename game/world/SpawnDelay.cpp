/*
 * Scales both ends of the range, then draws between them. For a range of 1 to 2 and a Tiger Sense
 * factor of 1.5 that is 1.5 to 3 s, or 0.75 to 1.5 s with a sprint factor of 2.
 */
#include "game/world/SpawnDelay.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

float DrawSpawnDelay(glm::vec2 range, float tigerSenseMult) {
  GameRun* gm = Manager<GameRun>();
  if (gm && gm->IsPlayerSprinting()) {
    float sprintMult = gm->sprintMult;
    engine::Log::Debug("Sprint delay");
    return engine::Random::Range(range.x / sprintMult * tigerSenseMult, tigerSenseMult * (range.y / sprintMult));
  }
  return engine::Random::Range(range.x * tigerSenseMult, tigerSenseMult * range.y);
}

}  // namespace zanshin
