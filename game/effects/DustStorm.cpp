/*
 * Enlarges the dust once at start, only when the run has the mirror equipped.
 */
#include "game/effects/DustStorm.h"

#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

void DustStorm::Start() {
  if (Manager<GameRun>() && Manager<GameRun>()->isEightMirrorEquipped) transform().localScale = {scaleX, scaleY, 1.0f};
}

}  // namespace zanshin
