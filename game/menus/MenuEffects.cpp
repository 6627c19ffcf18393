#include "game/menus/MenuEffects.h"

#include "engine/core/Engine.h"

namespace zanshin {

void MenuEffects::Awake() {
  if (instance && instance != this) {
    engine::Engine::Get().Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::Engine::Get().DontDestroyOnLoad(&gameObject());
}

void MenuEffects::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace zanshin
