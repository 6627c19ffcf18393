#pragma once
// The run record: the outcome of the last run, handed from the game screen to the
// results screen. Memory only, but for the note that its coins were paid: the grant
// is stored with the wallet and the statistics in one transaction (RecordSaver), under
// "grantedRun" (the run's number among all runs, = totalRuns after it), "grantedCoins"
// and "grantedDoubled".
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace zanshin {

// Where the results screen shows the charm applied at the run's end.
class CharmBadges {
 public:
  virtual ~CharmBadges() = default;
  virtual void SetCoinMult(int32_t coinMult) = 0;
  virtual void SetCoinDiv(int32_t scoreMult) = 0;
  virtual void SetHoteiText(int32_t hoteiVal) = 0;
  virtual void SetSevenLuckyGodsText(int32_t sevenLuckyVal) = 0;
};

class PlayerData;
class StatsData;

class RunData {
 public:
  int64_t bestStreak = 0, perfectKills = 0, greatKills = 0, okayKills = 0, awfulKills = 0, disgracefulKills = 0,
          timeSurvived = 0, score = 0, bestScoreNoResurrect = 0;
  bool isNewHighScore = false;
  int64_t coinsEarned = 0;
  bool isDoubleCoinsButtonPressed = false;
  bool isEquipButtonPressed = false;
  bool isManekiNekoCharmUsed = false;
  int32_t coinMult = 1;
  bool isKomainuCharmUsed = false;
  int32_t scoreMult = 1;
  bool isHoteiCharmUsed = false;
  int32_t hoteiVal = 0;
  bool isSevenLuckyCharmUsed = false;
  int32_t sevenLuckyVal = 0;
  // The coins of this run have been paid (the first showing of the results screen).
  bool isCoinsGranted = false;

  // Loads the authored record ("Data/RunData") at application start.
  static void Init();
  static RunData* Instance();

  void ResetData();
  void ResetCharmData();
  // Shows again the one charm applied at the run's end (the first set flag decides).
  void SetCharmUI(CharmBadges& results) const;

  // Writes the player record, the statistics and this run's grant note together:
  // a process stopped at any moment leaves all of them as before or all as after.

  void WriteState(nlohmann::json& out) const;
};

}  // namespace zanshin
