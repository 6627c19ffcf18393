/*
 * Reads six screen timings from a named tuning file, clamps them, and keeps the "screens" set
 * after its first use.
 */
#include "game/scenes/ScreenTuning.h"

#include <algorithm>

#include "game/util/Assets.h"

namespace zanshin {

ScreenTuning ReadScreenTuning(const char* name) {
  ScreenTuning t;
  auto read = [name](const char* path, float fallback, float lo, float hi) {
    return std::clamp(TuningFloat(name, path, fallback), lo, hi);
  };
  // The two waits come first because they cap the wipe moves below: coverSeconds of 2 with
  // transitionDuration of 0.55 gives 0.55. Their minimums are at least 0.05, so those clamps stay
  // valid.
  t.transitionDuration = read("wipes.transitionDuration", t.transitionDuration, 0.05f, 3.0f);
  t.closeDuration = read("wipes.closeDuration", t.closeDuration, 0.2f, 3.0f);
  // A wipe moves no longer than its wait, so it has covered the screen before the load.
  t.coverSeconds = read("wipes.coverSeconds", t.coverSeconds, 0.05f, t.transitionDuration);
  t.uncoverSeconds = read("wipes.uncoverSeconds", t.uncoverSeconds, 0.05f, t.closeDuration);
  t.percentThreshold = read("swiper.percentThreshold", t.percentThreshold, 0.05f, 0.9f);
  t.easing = read("swiper.easing", t.easing, 0.05f, 2.0f);
  return t;
}

const ScreenTuning& GetScreenTuning() {
  static const ScreenTuning tuning = ReadScreenTuning("screens");
  return tuning;
}

}  // namespace zanshin
