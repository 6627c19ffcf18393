#include "game/world/Spawner.h"

namespace zanshin {

void Spawner::ResetSpawner() { resetCount++; }

}  // namespace zanshin
