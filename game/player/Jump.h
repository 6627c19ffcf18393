#pragma once
// The player's jump.
#include "engine/core/Component.h"

namespace zanshin {

class Jump : public engine::Component {
 public:
  bool isJumping = false;
  void Reset() {
    isJumping = false;
    StopAllRoutines();
  }
};

}  // namespace zanshin
