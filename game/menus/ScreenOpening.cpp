/*
 * On start, plays the sound if one is named, then asks for the close; a missing manager skips only
 * its own step.
 */
#include "game/menus/ScreenOpening.h"

#include "game/audio/SoundManager.h"
#include "game/effects/TransitionManager.h"
#include "game/util/Manager.h"

namespace zanshin {

void ScreenOpening::Start() {
  if (!sound.empty() && Manager<SoundManager>()) Manager<SoundManager>()->Play(sound, 1.0f);
  if (auto* tm = Manager<TransitionManager>()) {
    if (swipe)
      tm->CloseSwipe();
    else
      tm->Close();
  }
}

}  // namespace zanshin
