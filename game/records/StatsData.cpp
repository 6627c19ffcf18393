#include "game/records/StatsData.h"

#include <memory>

namespace zanshin {

namespace {
std::unique_ptr<StatsData>& Slot() {
  static std::unique_ptr<StatsData> s;
  return s;
}
}  // namespace

void StatsData::Init() { Slot() = std::make_unique<StatsData>(); }

StatsData* StatsData::Instance() {
  if (!Slot()) Init();
  return Slot().get();
}

}  // namespace zanshin
