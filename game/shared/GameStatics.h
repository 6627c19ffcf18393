#pragma once
// The few statics the game's behaviour depends on, in one place with one reset. The
// run and the pause menu expose them under their own names (GameRun::gameStarted,
// PauseMenu::isPaused, PauseMenu::isMuted); test fixtures call Reset() between cases.
#include "game/shared/Comfort.h"
#include "game/shared/Controls.h"

namespace zanshin {

struct GameStatics {
  static inline bool gameStarted = false;  // a run is live
  static inline bool isPaused = false;     // the pause menu is open
  static inline bool isMuted = false;      // every sound is muted from the pause menu

  static void Reset() {
    gameStarted = false;
    isPaused = false;
    isMuted = false;
    Controls::Reload();  // the bindings and comfort switches are read again from the store in use
    Comfort::Reload();
  }
};

}  // namespace zanshin
