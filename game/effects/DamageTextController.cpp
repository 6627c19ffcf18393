#include "game/effects/DamageTextController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace zanshin {

namespace {
const engine::Template* g_template = nullptr;
bool g_initialized = false;
}  // namespace

void DamageTextController::Initialize() {
  g_template = engine::Engine::Get().FindTemplate("Prefabs/DamageTextParent");
  g_initialized = true;
}

bool DamageTextController::initialized() { return g_initialized; }
const engine::Template* DamageTextController::damageTextTemplate() { return g_template; }

// Until the floating text itself is built, the text is logged and traced.
void DamageTextController::CreateDamageText(const std::string& msg, int /*val*/, const glm::vec3& /*place*/) {
  engine::Log::Debug("Damage text " + msg);
  engine::Trace::Emit("text", {{"text", msg}});
}

}  // namespace zanshin
