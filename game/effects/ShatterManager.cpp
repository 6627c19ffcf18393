#include "game/effects/ShatterManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace zanshin {

void ShatterManager::Awake() {
  if (!instance) instance = this;
}

void ShatterManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ShatterManager::Shatter(glm::vec3 position) {
  numShatters++;
  lastShatterPosition = position;
  engine::Log::Info("Shatter");
}

void ShatterManager::SetColorGrading(bool on) { isColorGradingOn = on; }

void ShatterManager::WriteState(nlohmann::json& out) const {
  out["numShatters"] = numShatters;
  out["lastShatterPosition"] = {lastShatterPosition.x, lastShatterPosition.y, lastShatterPosition.z};
  out["isColorGradingOn"] = isColorGradingOn;
}

}  // namespace zanshin
