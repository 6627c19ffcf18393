#include "game/menus/TransitionManager.h"

#include "engine/core/Engine.h"
#include "game/util/Singleton.h"
#include "game/menus/GameMenu.h"
#include "game/run/GameManager.h"

namespace zanshin {

void TransitionManager::Awake() { ClaimSingleton(instance, this); }

void TransitionManager::OnDestroy() { ReleaseSingleton(instance, this); }

void TransitionManager::CloseGameScreen() { StartRoutine(CloseGameScreenRoutine()); }

engine::Routine TransitionManager::CloseGameScreenRoutine() {
  co_await engine::WaitForSeconds{closeDuration};
  if (!GameMenu::IsTutorialModeEnabled())
    if (auto* gm = GameManager::Instance) gm->isStarted = true;
}

}  // namespace zanshin
