#pragma once
// A component that answers the operations named by clip events on its own object.
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  // True when `name` is one of this component's operations (and it ran).
  virtual bool OnAnimationEvent(const std::string& name, const AnimationEventArg& arg) = 0;
};

}  // namespace engine
