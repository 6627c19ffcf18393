#pragma once
// The delay draw every spawner shares: a random span in the difficulty's range,
// shortened by the sprint factor while the player sprints and lengthened by the Tiger
// Sense factor.
#include <glm/vec2.hpp>

namespace zanshin {

float DrawSpawnDelay(glm::vec2 range, float tigerSenseMult);

}  // namespace zanshin
