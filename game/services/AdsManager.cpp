#include "game/services/AdsManager.h"

#include <nlohmann/json.hpp>

#include "game/util/Singleton.h"

namespace zanshin {

void AdsManager::Start() {
  // The first manager registers on its first frame; a later one removes itself.
  registered_ = ClaimSingleton(instance, this);
}

void AdsManager::OnDestroy() {
  if (registered_) ReleaseSingleton(instance, this);
}

void AdsManager::WriteState(nlohmann::json& out) const {
  out["deathCounter"] = deathCounter;
  out["deathCounterThreshold"] = deathCounterThreshold;
}

}  // namespace zanshin
