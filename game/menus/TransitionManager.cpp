/*
 * Runs screen changes as timed coroutines: closing ends by starting the run, loading ends by
 * switching the scene. While a load waits, loadingScene holds the name asked for, which WriteState
 * reports.
 */
#include "game/menus/TransitionManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/menus/GameMenu.h"
#include "game/shared/GameRun.h"
#include "game/shared/PauseMenu.h"
#include "game/util/Manager.h"

namespace zanshin {

void TransitionManager::Awake() { ClaimManager(this); }

void TransitionManager::OnDestroy() { ReleaseManager(this); }

void TransitionManager::CloseGameScreen() { StartRoutine(CloseGameScreenRoutine()); }

engine::Routine TransitionManager::CloseGameScreenRoutine() {
  co_await engine::WaitForSeconds{closeDuration};
  if (!GameMenu::IsTutorialModeEnabled())
    if (auto* gm = Manager<GameRun>()) gm->StartRun();
}

void TransitionManager::LoadScene(const std::string& scene, TransitionType type) {
  // Null keeps the transition chosen earlier.
  if (type != TransitionType::Null) currTransition = type;
  StartRoutine(LoadRoutine(scene));
}

// The name is taken by value because the routine goes on after LoadScene has returned and the
// caller's string may be gone.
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
  // The flag is static and outlives the scene, so a screen left while paused would otherwise hand
  // the pause on to the next.
  PauseMenu::isPaused = false;
}

void TransitionManager::WriteState(nlohmann::json& out) const {
  out["currTransition"] = static_cast<int32_t>(currTransition);
  out["loadingScene"] = loadingScene;
}

}  // namespace zanshin
