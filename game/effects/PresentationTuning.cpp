/*
 * Reads a float from the "presentation" tuning data, passing the fallback along.
 */
#include "game/effects/PresentationTuning.h"

#include "game/util/Assets.h"

namespace zanshin {

float PresentationFloat(std::string_view path, float fallback) { return TuningFloat("presentation", path, fallback); }

}  // namespace zanshin
