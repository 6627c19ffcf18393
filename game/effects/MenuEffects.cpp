#include "game/effects/MenuEffects.h"

#include "engine/core/Engine.h"
#include "game/audio/SoundManager.h"
#include "game/util/Manager.h"

namespace zanshin {

void MenuEffects::Awake() { registered_ = ClaimManager(this); }

void MenuEffects::OnEnable() {
  // A duplicate is on its way out and must not start the music a second time.
  if (!registered_) return;
  if (auto* sm = Manager<SoundManager>()) {
    sm->Play("menuMusic", 1.0f);
    sm->Play("fire", 1.0f);
  }
}

void MenuEffects::OnDisable() {
  if (!registered_) return;
  if (auto* sm = Manager<SoundManager>()) {
    sm->Stop("menuMusic");
    sm->Stop("fire");
  }
}

void MenuEffects::OnDestroy() { ReleaseManager(this); }

}  // namespace zanshin
