#pragma once
// The review-prompt counter and its two thresholds. Memory only: every launch
// starts from these values.
#include <cstdint>

namespace zanshin {

struct ReviewData {
  int32_t counter = 0;
  int32_t threshold = 25;
  int32_t thresholdLimit = 50;
};

}  // namespace zanshin
