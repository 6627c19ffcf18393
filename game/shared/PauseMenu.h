#pragma once
// The game-wide pause switch tested by the run controller, the time fades, the ring,
// the perfect kill and player input. The flags themselves live in GameStatics.
#include "engine/core/Component.h"
#include "game/shared/GameStatics.h"

namespace zanshin {

class PauseMenu : public engine::Component {
 public:
  static inline bool& isPaused = GameStatics::isPaused;
  static inline bool& isMuted = GameStatics::isMuted;
};

}  // namespace zanshin
