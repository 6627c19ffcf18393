#pragma once
// The one smooth way of changing the global time scale.
#include "engine/core/Component.h"

namespace zanshin {

class TimeManager : public engine::Component {
 public:
  // From a time scale of exactly 0 it first steps to 0.1 so the fade can progress.
  // Every call starts its own fade; earlier ones keep running in parallel.
  void ManipulateTime(float newTime, float duration);
  engine::Routine FadeTo(float value, float time);
};

}  // namespace zanshin
