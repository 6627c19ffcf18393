#include "game/menus/AndroidDPIManager.h"

#include "engine/core/Engine.h"

namespace zanshin {

void AndroidDPIManager::Awake() {
  if (instance && instance != this) {
    engine::Engine::Get().Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::Engine::Get().DontDestroyOnLoad(&gameObject());
}

void AndroidDPIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AndroidDPIManager::SetGameScreenDPI() {
  if (instance) instance->currentFactor = instance->_gameScreenDPIFactor;
}

void AndroidDPIManager::ResetDPI() {
  if (instance) instance->currentFactor = 1.0f;
}

}  // namespace zanshin
