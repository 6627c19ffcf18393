#pragma once
// Releases copies of a template (clouds, time orbs) while active.
#include "engine/core/Component.h"

namespace zanshin {

class Spawner : public engine::Component {
 public:
  bool isActive = false;
  // Places the spawner for a new run.
  void ResetSpawner();
  int resetCount = 0;  // runs this spawner was placed for
};

}  // namespace zanshin
