#include "game/effects/DustStorm.h"

#include "game/run/GameManager.h"

namespace zanshin {

void DustStorm::Start() {
  if (GameManager::Instance && GameManager::Instance->isEightMirrorEquipped)
    transform().localScale = {scaleX, scaleY, 1.0f};
}

}  // namespace zanshin
