#include "game/menus/BlinkText.h"

#include "engine/core/SceneObject.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"

namespace zanshin {

void BlinkText::StartGame() {
  if (auto* gm = Manager<GameRun>()) gm->StartRun();
  gameObject().SetActive(false);
}

}  // namespace zanshin
