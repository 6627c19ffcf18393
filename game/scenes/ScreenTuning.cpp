#include "game/scenes/ScreenTuning.h"

#include <algorithm>

#include "game/util/Assets.h"
#include "game/util/DataFile.h"

namespace zanshin {

ScreenTuning ReadScreenTuning(const nlohmann::json& file) {
  ScreenTuning t;
  const DefReader root(file, "screens");
  const DefReader wipes = root.Section("wipes");
  wipes.Read("transitionDuration", t.transitionDuration, 0.05, 3.0);
  wipes.Read("closeDuration", t.closeDuration, 0.2, 3.0);
  // A wipe moves no longer than its wait, so it has covered the screen before the load
  // (a move longer than its wait is refused; a default longer than a shortened wait is
  // held to it).
  wipes.Read("coverSeconds", t.coverSeconds, 0.05, t.transitionDuration);
  wipes.Read("uncoverSeconds", t.uncoverSeconds, 0.05, t.closeDuration);
  t.coverSeconds = std::min(t.coverSeconds, t.transitionDuration);
  t.uncoverSeconds = std::min(t.uncoverSeconds, t.closeDuration);
  const DefReader swiper = root.Section("swiper");
  swiper.Read("percentThreshold", t.percentThreshold, 0.05, 0.9);
  swiper.Read("easing", t.easing, 0.05, 2.0);
  return t;
}

ScreenTuning ReadScreenTuning(const char* name) { return ReadScreenTuning(Tuning(name)); }

const ScreenTuning& GetScreenTuning() {
  static const ScreenTuning tuning = ReadScreenTuning("screens");
  return tuning;
}

}  // namespace zanshin
