#include "game/effects/DepthOfFieldEffect.h"

#include "game/effects/PostProfile.h"

namespace zanshin {

void DepthOfFieldEffect::Awake() {
  instance = this;
  if (!profile) profile = ScreenPostProfile();
  depthEffect = &profile->depthOfField;
}

void DepthOfFieldEffect::OnDestroy() {
  // The stack outlives the screen: a blur left on would cover the next one.
  if (depthEffect) depthEffect->enabled = false;
  if (instance == this) instance = nullptr;
}

void DepthOfFieldEffect::SetDepthEffect(bool val) {
  if (depthEffect) depthEffect->enabled = val;
}

}  // namespace zanshin
