#include "game/records/RunData.h"

#include <memory>

namespace zanshin {

namespace {
std::unique_ptr<RunData>& Slot() {
  static std::unique_ptr<RunData> s;
  return s;
}
}  // namespace

void RunData::Init() { Slot() = std::make_unique<RunData>(); }

RunData* RunData::Instance() {
  if (!Slot()) Init();
  return Slot().get();
}

void RunData::ResetData() {
  bestStreak = perfectKills = greatKills = okayKills = awfulKills = disgracefulKills = timeSurvived = score =
      bestScoreNoResurrect = 0;
  isNewHighScore = false;
  coinsEarned = 0;
  isDoubleCoinsButtonPressed = false;
  isEquipButtonPressed = false;
  ResetCharmData();
}

void RunData::ResetCharmData() {
  coinMult = 1;
  isManekiNekoCharmUsed = false;
  isKomainuCharmUsed = false;
  scoreMult = 1;
  isHoteiCharmUsed = false;
  hoteiVal = 0;
  isSevenLuckyCharmUsed = false;
  sevenLuckyVal = 0;
}

}  // namespace zanshin
