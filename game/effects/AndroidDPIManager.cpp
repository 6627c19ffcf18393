/*
 * Passes a resolution factor to the renderer through the registered manager; both static calls
 * look that manager up and do nothing when there is none.
 */
#include "game/effects/AndroidDPIManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "game/util/Manager.h"

namespace zanshin {

void AndroidDPIManager::Awake() { ClaimManager(this); }

void AndroidDPIManager::OnDestroy() { ReleaseManager(this); }

void AndroidDPIManager::Apply(float factor) {
  currentFactor = factor;
  // Headless runs without a renderer keep the number only.
  if (engine::RenderSystem::Exists()) engine::RenderSystem::Get().SetResolutionScale(factor);
}

void AndroidDPIManager::SetGameScreenDPI() {
  // The factor is read at the moment of the call, so a later change to _gameScreenDPIFactor shows
  // only after another call.
  if (auto* m = Manager<AndroidDPIManager>()) m->Apply(m->_gameScreenDPIFactor);
}

void AndroidDPIManager::ResetDPI() {
  if (auto* m = Manager<AndroidDPIManager>()) m->Apply(1.0f);
}

void AndroidDPIManager::WriteState(nlohmann::json& out) const {
  out = {{"_gameScreenDPIFactor", _gameScreenDPIFactor}, {"currentFactor", currentFactor}};
}

}  // namespace zanshin
