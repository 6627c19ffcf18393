#pragma once
// The jump component: holds the isJumping flag the standing test reads. Nothing in the
// game starts its own jump routine; the controller's jump is the one that plays.
#include "engine/core/Component.h"

namespace zanshin {

class Jump : public engine::Component {
 public:
  float jumpSpeed = 240.0f;
  float forwardSpeed = 20.0f;
  bool isJumping = false;
  float jumpAnimation = 0.0f;  // clip length, seconds
  float jumpAnimationSpeed = 1.0f;

  void Reset() {
    isJumping = false;
    StopAllRoutines();
  }
  void Stop();
  engine::Routine playerJump();
};

}  // namespace zanshin
