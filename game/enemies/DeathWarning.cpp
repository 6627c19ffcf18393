#include "game/enemies/DeathWarning.h"

#include "engine/core/Log.h"

namespace zanshin {

void DeathWarning::StopEffect() {
  engine::Log::Info("Death Effect DISAPPEAR!");
  isVisible = false;
}

}  // namespace zanshin
