#pragma once
// The shrinking ring over the locked enemy and the grading of strikes.
#include "engine/core/Component.h"

namespace zanshin {

class RingShrink : public engine::Component {
 public:
  int resetCount = 0;
  // Clears the ring for a new run.
  void reset() { resetCount++; }
};

}  // namespace zanshin
