/*
 * Keeps the outcome of one run in a single shared record, made by the first Instance() call if
 * Init() has not run. ResetData() returns the record to its starting values, charm fields included
 * through ResetCharmData(). SetCharmUI() replays the charm result from the stored flags and
 * numbers, and WriteState() dumps the record as JSON.
 */
#include "game/records/RunData.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "game/records/PlayerData.h"
#include "game/records/RecordSlot.h"
#include "game/records/StatsData.h"

namespace zanshin {

// Replaces any earlier record and destroys it, so a pointer taken from Instance() before a second
// Init() dangles.
void RunData::Init() { RecordSlot<RunData>() = std::make_unique<RunData>(); }

RunData* RunData::Instance() {
  if (!RecordSlot<RunData>()) Init();
  return RecordSlot<RunData>().get();
}

void RunData::ResetData() {
  bestStreak = perfectKills = greatKills = okayKills = awfulKills = disgracefulKills = timeSurvived = score =
      bestScoreNoResurrect = 0;
  isNewHighScore = false;
  coinsEarned = 0;
  isDoubleCoinsButtonPressed = false;
  isEquipButtonPressed = false;
  isCoinsGranted = false;
  ResetCharmData();
}

// The multipliers go back to 1, which leaves a product unchanged, while the two charm values go
// back to 0.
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

// With both isManekiNekoCharmUsed and isHoteiCharmUsed set, the badge gets coinMult alone; with no
// flag set, nothing is called.
void RunData::SetCharmUI(CharmBadges& results) const {
  if (isManekiNekoCharmUsed)
    results.SetCoinMult(coinMult);
  else if (isKomainuCharmUsed)
    results.SetCoinDiv(scoreMult);
  else if (isHoteiCharmUsed)
    results.SetHoteiText(hoteiVal);
  else if (isSevenLuckyCharmUsed)
    results.SetSevenLuckyGodsText(sevenLuckyVal);
}

// Assigns a whole new object, so anything `out` held before is lost.
void RunData::WriteState(nlohmann::json& out) const {
  out = {{"bestStreak", bestStreak},
         {"perfectKills", perfectKills},
         {"greatKills", greatKills},
         {"okayKills", okayKills},
         {"awfulKills", awfulKills},
         {"disgracefulKills", disgracefulKills},
         {"timeSurvived", timeSurvived},
         {"score", score},
         {"bestScoreNoResurrect", bestScoreNoResurrect},
         {"isNewHighScore", isNewHighScore},
         {"coinsEarned", coinsEarned},
         {"isDoubleCoinsButtonPressed", isDoubleCoinsButtonPressed},
         {"isEquipButtonPressed", isEquipButtonPressed},
         {"isManekiNekoCharmUsed", isManekiNekoCharmUsed},
         {"coinMult", coinMult},
         {"isKomainuCharmUsed", isKomainuCharmUsed},
         {"scoreMult", scoreMult},
         {"isHoteiCharmUsed", isHoteiCharmUsed},
         {"hoteiVal", hoteiVal},
         {"isSevenLuckyCharmUsed", isSevenLuckyCharmUsed},
         {"sevenLuckyVal", sevenLuckyVal},
         {"isCoinsGranted", isCoinsGranted}};
}

}  // namespace zanshin
