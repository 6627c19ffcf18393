#include "game/menus/TransitionManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/util/Singleton.h"
#include "game/menus/GameMenu.h"
#include "game/run/GameManager.h"
#include "game/run/PauseMenu.h"

namespace zanshin {

void TransitionManager::Awake() { ClaimSingleton(instance, this); }

void TransitionManager::OnDestroy() { ReleaseSingleton(instance, this); }

void TransitionManager::CloseGameScreen() { StartRoutine(CloseGameScreenRoutine()); }

engine::Routine TransitionManager::CloseGameScreenRoutine() {
  co_await engine::WaitForSeconds{closeDuration};
  if (!GameMenu::IsTutorialModeEnabled())
    if (auto* gm = GameManager::Instance) gm->isStarted = true;
}

void TransitionManager::LoadScene(const std::string& scene, TransitionType type) {
  if (type != TransitionType::NULL_) currTransition = type;
  StartRoutine(LoadRoutine(scene));
}

engine::Routine TransitionManager::LoadRoutine(std::string scene) {
  loadingScene = scene;
  co_await engine::WaitForSeconds{transitionDuration};
  auto& e = engine::Engine::Get();
  if (!e.HasScene(scene) && e.HasScene("GameScreen")) {
    // Until every screen exists, a screen that is not built yet leads back to a fresh run.
    engine::Log::Warning("Screen " + scene + " is not built yet; loading GameScreen");
    scene = "GameScreen";
  }
  e.LoadScene(scene);
  loadingScene.clear();
  PauseMenu::isPaused = false;
}

void TransitionManager::WriteState(nlohmann::json& out) const {
  out["currTransition"] = static_cast<int32_t>(currTransition);
  out["loadingScene"] = loadingScene;
}

}  // namespace zanshin
