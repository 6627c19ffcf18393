#include "game/effects/DamageTextController.h"

#include "engine/core/Engine.h"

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

}  // namespace zanshin
