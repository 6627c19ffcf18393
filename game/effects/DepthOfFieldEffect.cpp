#include "game/effects/DepthOfFieldEffect.h"

#include <nlohmann/json.hpp>

#include "game/effects/PostProfile.h"
#include "game/util/Manager.h"

namespace zanshin {

void DepthOfFieldEffect::Awake() {
  SetManager(this);
  if (!profile) profile = ScreenPostProfile();
  depthEffect = &profile->depthOfField;
}

void DepthOfFieldEffect::OnDestroy() {
  // The stack outlives the screen: a blur left on would cover the next one.
  if (depthEffect) depthEffect->enabled = false;
  ReleaseManager(this);
}

void DepthOfFieldEffect::SetDepthEffect(bool val) {
  if (depthEffect) depthEffect->enabled = val;
}

void DepthOfFieldEffect::WriteState(nlohmann::json& out) const {
  if (depthEffect) out["depthEffect"] = {{"enabled", depthEffect->enabled}};
}

}  // namespace zanshin
