#pragma once
// The warning shown when the player is about to die.
#include "engine/core/Component.h"

namespace zanshin {

class DeathWarning : public engine::Component {
 public:
  bool isVisible = false;
  virtual void PlayEffect() { isVisible = true; }
  virtual void StopEffect();
};

}  // namespace zanshin
