#include "game/effects/ShatterManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/util/Manager.h"

namespace zanshin {

void ShatterManager::Awake() { SetManager(this); }

void ShatterManager::OnDestroy() { ReleaseManager(this); }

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
