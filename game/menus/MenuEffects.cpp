#include "game/menus/MenuEffects.h"

#include "engine/core/Engine.h"
#include "game/util/Singleton.h"

namespace zanshin {

void MenuEffects::Awake() { ClaimSingleton(instance, this); }

void MenuEffects::OnDestroy() { ReleaseSingleton(instance, this); }

}  // namespace zanshin
