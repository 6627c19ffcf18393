#include "game/effects/PresentationTuning.h"

#include "game/util/Assets.h"
#include "game/util/DataFile.h"

namespace zanshin {

float PresentationFloat(std::string_view path, float fallback, double lo, double hi) {
  return TuningFloat("presentation", path, fallback, lo, hi);
}

}  // namespace zanshin
