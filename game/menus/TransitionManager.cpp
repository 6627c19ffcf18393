#include "game/menus/TransitionManager.h"

#include "engine/core/Engine.h"
#include "game/menus/GameMenu.h"
#include "game/run/GameManager.h"

namespace zanshin {

void TransitionManager::Awake() {
  if (instance && instance != this) {
    engine::Engine::Get().Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::Engine::Get().DontDestroyOnLoad(&gameObject());
}

void TransitionManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void TransitionManager::CloseGameScreen() { StartRoutine(CloseGameScreenRoutine()); }

engine::Routine TransitionManager::CloseGameScreenRoutine() {
  co_await engine::WaitForSeconds{closeDuration};
  if (!GameMenu::IsTutorialModeEnabled())
    if (auto* gm = GameManager::Instance) gm->isStarted = true;
}

}  // namespace zanshin
