#include "game/menus/BlinkText.h"

#include "engine/core/SceneObject.h"
#include "game/run/GameManager.h"

namespace zanshin {

void BlinkText::StartGame() {
  if (auto* gm = GameManager::Instance) gm->isStarted = true;
  gameObject().SetActive(false);
}

}  // namespace zanshin
