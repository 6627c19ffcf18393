/*
 * Schedules the removal once, in Start, so changing selfdestruct_in afterwards alters only the
 * reported state.
 */
#include "game/effects/SelfDestruct.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace zanshin {

void SelfDestruct::Start() { engine::Engine::Get().Destroy(&gameObject(), selfdestruct_in); }

void SelfDestruct::WriteState(nlohmann::json& out) const { out["selfdestruct_in"] = selfdestruct_in; }

}  // namespace zanshin
