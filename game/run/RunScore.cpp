/*
 * Keeps the run's points, kill tallies and streak, and copies them to the run record, the
 * statistics and the state dump. A kill in the streak raises the count, the count picks how much
 * the bar on RunHud gains, and a full bar raises the multiplier. ResetTallies, ResetPoints and
 * ResetStreak each clear a separate part, so none of them stands in for another.
 */
#include "game/run/RunScore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "game/audio/SoundManager.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/run/RunHud.h"
#include "game/run/RunRules.h"

namespace zanshin {

// Leaves the points and the current streak alone.
void RunScore::ResetTallies() {
  bestStreakCount = 0;
  currPerfectKillCount = currGreatKillCount = currOkayKillCount = currAwfulKillCount = currDisgracefulKillCount = 0;
  isNewHighScore = false;
}

void RunScore::ResetPoints() {
  score = 0;
  scoreNoResurrect = 0;
}

// There is no floor: a negative amount lowers both totals, even below zero.
void RunScore::Add(int64_t amount) {
  score += amount;
  scoreNoResurrect += amount;
}

void RunScore::KeepBest(RunData& run, StatsData& stats) {
  // Only a strictly higher score counts, so equalling the best is no new record. The flag then
  // stays set until ResetTallies, even if the score drops again.
  if (score > highestScore) {
    highestScore = score;
    isNewHighScore = true;
  }
  if (scoreNoResurrect > run.bestScoreNoResurrect) run.bestScoreNoResurrect = scoreNoResurrect;
  if (scoreNoResurrect > stats.highestScoreNoResurrection) stats.highestScoreNoResurrection = scoreNoResurrect;
}

void RunScore::SaveTo(RunData& run) const {
  run.bestStreak = bestStreakCount;
  run.perfectKills = currPerfectKillCount;
  run.greatKills = currGreatKillCount;
  run.okayKills = currOkayKillCount;
  run.awfulKills = currAwfulKillCount;
  run.disgracefulKills = currDisgracefulKillCount;
  run.score = score;
  run.isNewHighScore = isNewHighScore;
}

// From an empty bar without the Rabbit's Foot, kills 1 to 3 add 0.4 each. The third reaches about
// 1.2, so the bar restarts at 0.1 and the multiplier becomes 2. Five kills of 0.2 then bring it to
// about 1.1 at kill 8, for level 3.
void RunScore::IncrementStreak(RunHud& hud, bool rabbitsFoot) {
  currStreakCount += 1;
  if (currStreakCount > bestStreakCount) bestStreakCount = currStreakCount;
  UpdateStreakFill(hud, rabbitsFoot);
  // Without a bar the kills are still counted, but the level cannot rise.
  if (!hud.streakFill || hud.StreakFillAmount() < 1.0f) return;
  // Going from 5 to 6 skips the restart at 0.1, because the top level shows a full bar.
  if (currStreakMult != 5) {
    hud.HoldStreakFill(0.1f);
    if (currStreakMult == 6) {
      hud.HoldStreakFill(1.0f);
      return;  // the top level is held
    }
  }
  currStreakTier = std::min(currStreakTier + 1, 6);
  currStreakMult = std::min(currStreakMult + 1, 6);
  hud.ShowStreakLevel(currStreakMult);
  PlaySound("streakUp");
  hud.TintStreakBar(currStreakMult);
}

void RunScore::UpdateStreakFill(RunHud& hud, bool rabbitsFoot) {
  // The count runs on across level-ups, so the step depends on kills since the streak began, not
  // since the level began.
  StreakFill step = StreakFillStep(StreakStepsFor(rabbitsFoot), currStreakCount);
  hud.AddStreakFill(step.add, step.red);
}

void RunScore::ResetStreak(RunHud& hud) {
  hud.ResetStreakView();
  // The best streak is kept; only the running one starts over.
  currStreakCount = 0;
  currStreakMult = 1;
  currStreakTier = 1;
}

void RunScore::CountKill(Grade grade) {
  switch (grade) {
    case Grade::Perfect: currPerfectKillCount++; break;
    case Grade::Great: currGreatKillCount++; break;
    case Grade::Okay: currOkayKillCount++; break;
    case Grade::Awful: currAwfulKillCount++; break;
    case Grade::Disgraceful: currDisgracefulKillCount++; break;
  }
}

void RunScore::WriteState(nlohmann::json& out) const {
  out["score"] = score;
  out["highestScore"] = highestScore;
  out["scoreNoResurrect"] = scoreNoResurrect;
  out["isNewHighScore"] = isNewHighScore;
  out["currNumScoreRoutines"] = currNumScoreRoutines;
  out["currStreakCount"] = currStreakCount;
  out["currStreakMult"] = currStreakMult;
  out["currStreakTier"] = currStreakTier;
  out["bestStreakCount"] = bestStreakCount;
  out["currPerfectKillCount"] = currPerfectKillCount;
  out["currGreatKillCount"] = currGreatKillCount;
  out["currOkayKillCount"] = currOkayKillCount;
  out["currAwfulKillCount"] = currAwfulKillCount;
  out["currDisgracefulKillCount"] = currDisgracefulKillCount;
}

}  // namespace zanshin
