#pragma once
// The screens' timing from assets/tuning/screens.json. The member initialisers are the
// only defaults; a value outside the range that keeps the screens usable is refused
// with one warning and the default kept.
#include <nlohmann/json_fwd.hpp>

namespace zanshin {

struct ScreenTuning {
  float transitionDuration = 0.55f;  // "Expand" to the scene load
  float closeDuration = 0.6f;        // "Close" to input released
  float coverSeconds = 0.45f;        // the wipe's covering move
  float uncoverSeconds = 0.5f;       // the wipe's uncovering move
  float percentThreshold = 0.2f;     // share of a page a drag needs to turn it
  float easing = 0.35f;              // seconds of the page snap
};

// Read once; later calls return the same values.
const ScreenTuning& GetScreenTuning();
// The same rules on any tuning file's values (tests).
ScreenTuning ReadScreenTuning(const char* tuningName);
ScreenTuning ReadScreenTuning(const nlohmann::json& file);

}  // namespace zanshin
