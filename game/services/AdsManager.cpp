#include "game/services/AdsManager.h"

#include <nlohmann/json.hpp>

#include "game/util/Manager.h"

namespace zanshin {

void AdsManager::Start() {
  // The first manager registers on its first frame; a later one removes itself.
  registered_ = ClaimManager(this);
}

void AdsManager::OnDestroy() {
  if (registered_) ReleaseManager(this);
}

void AdsManager::WriteState(nlohmann::json& out) const {
  out["deathCounter"] = deathCounter;
  out["deathCounterThreshold"] = deathCounterThreshold;
}

}  // namespace zanshin
