#include "game/menus/TransitionManager.h"

#include "engine/core/Engine.h"
#include "game/util/Manager.h"
#include "game/menus/GameMenu.h"
#include "game/shared/GameRun.h"

namespace zanshin {

void TransitionManager::Awake() { ClaimManager(this); }

void TransitionManager::OnDestroy() { ReleaseManager(this); }

void TransitionManager::CloseGameScreen() { StartRoutine(CloseGameScreenRoutine()); }

engine::Routine TransitionManager::CloseGameScreenRoutine() {
  co_await engine::WaitForSeconds{closeDuration};
  if (!GameMenu::IsTutorialModeEnabled())
    if (auto* gm = Manager<GameRun>()) gm->StartRun();
}

}  // namespace zanshin
