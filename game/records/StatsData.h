#pragma once
// The statistics record: lifetime counters, stored in the save storage.
#include <cstdint>

namespace zanshin {

class StatsData {
 public:
  int64_t highestScore = 0;
  int64_t highestScoreNoResurrection = 0;

  // Loads the authored record ("Data/StatsData") at application start.
  static void Init();
  static StatsData* Instance();
};

}  // namespace zanshin
