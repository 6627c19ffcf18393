#include "game/menus/AndroidDPIManager.h"

#include "engine/core/Engine.h"
#include "game/util/Singleton.h"

namespace zanshin {

void AndroidDPIManager::Awake() { ClaimSingleton(instance, this); }

void AndroidDPIManager::OnDestroy() { ReleaseSingleton(instance, this); }

void AndroidDPIManager::SetGameScreenDPI() {
  if (instance) instance->currentFactor = instance->_gameScreenDPIFactor;
}

void AndroidDPIManager::ResetDPI() {
  if (instance) instance->currentFactor = 1.0f;
}

}  // namespace zanshin
