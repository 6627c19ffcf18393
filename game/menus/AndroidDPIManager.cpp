/*
 * Switches the render factor of the manager in force between the game screen's factor and 1.0; the
 * static setters do nothing when Manager finds none.
 */
#include "game/menus/AndroidDPIManager.h"

#include "engine/core/Engine.h"
#include "game/util/Manager.h"

namespace zanshin {

void AndroidDPIManager::Awake() { ClaimManager(this); }

void AndroidDPIManager::OnDestroy() { ReleaseManager(this); }

void AndroidDPIManager::SetGameScreenDPI() {
  if (Manager<AndroidDPIManager>())
    Manager<AndroidDPIManager>()->currentFactor = Manager<AndroidDPIManager>()->_gameScreenDPIFactor;
}

void AndroidDPIManager::ResetDPI() {
  if (Manager<AndroidDPIManager>()) Manager<AndroidDPIManager>()->currentFactor = 1.0f;
}

}  // namespace zanshin
