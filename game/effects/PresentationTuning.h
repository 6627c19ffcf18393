#pragma once
// Values from assets/tuning/presentation.json, each with the code's own default for a
// missing or mistyped key.
#include <string_view>

#include "game/util/DataFile.h"

namespace zanshin {

// `path` is "section.key" (one level of sections). A value outside [lo, hi] reads as
// `fallback`, with a warning naming the key.
float PresentationFloat(std::string_view path, float fallback, double lo = -kTuningLimit, double hi = kTuningLimit);

}  // namespace zanshin
