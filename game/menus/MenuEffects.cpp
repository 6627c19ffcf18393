/*
 * Claims the manager slot on waking and releases it on destruction.
 */
#include "game/menus/MenuEffects.h"

#include "engine/core/Engine.h"
#include "game/util/Manager.h"

namespace zanshin {

void MenuEffects::Awake() { ClaimManager(this); }

void MenuEffects::OnDestroy() { ReleaseManager(this); }

}  // namespace zanshin
