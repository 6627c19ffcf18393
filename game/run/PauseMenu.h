#pragma once
// The game-wide pause switch tested by the run controller, the time fades, the ring,
// the perfect kill and player input.
#include "engine/core/Component.h"

namespace zanshin {

class PauseMenu : public engine::Component {
 public:
  static inline bool isPaused = false;
  static inline bool isMuted = false;
};

}  // namespace zanshin
