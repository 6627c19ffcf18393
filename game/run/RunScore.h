#pragma once
// The run's score: the points, the best score, the streak and the kills of each grade.
// Plain state the run controller (GameManager) owns and feeds; the streak bar and its
// level are shown on the run's display (RunHud).
//
//   ResetTallies()            a visit of the game screen starts: no kills, no best streak
//   ResetPoints()             a run starts (not a resurrection): no points yet
//   Add(amount)               points counted up on the score label have landed
//   KeepBest(run, stats)      no points on their way: a new best score is kept
//   SaveTo(run)               the screen closes: the tallies go to the run record
//   IncrementStreak(hud, f)   one more kill in the streak (f: the Rabbit's Foot's quicker bar)
//   ResetStreak(hud)          the streak is broken
//   CountKill(grade)          one more kill of a grade
//   WriteState(out)           the dump's keys of all the above
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace zanshin {

class RunHud;
class RunData;
class StatsData;

class RunScore {
 public:
  enum class Grade { Perfect, Great, Okay, Awful, Disgraceful };

  int64_t score = 0;
  int64_t highestScore = 0;
  int64_t scoreNoResurrect = 0;
  bool isNewHighScore = false;
  int32_t currNumScoreRoutines = 0;  // points still counting up on the label
  int64_t bestStreakCount = 0, currPerfectKillCount = 0, currGreatKillCount = 0, currOkayKillCount = 0,
          currAwfulKillCount = 0, currDisgracefulKillCount = 0;
  int32_t currStreakCount = 0, currStreakMult = 1, currStreakTier = 1;

  void ResetTallies();
  void ResetPoints();
  void Add(int64_t amount);
  void KeepBest(RunData& run, StatsData& stats);
  void SaveTo(RunData& run) const;
  void IncrementStreak(RunHud& hud, bool rabbitsFoot);
  void ResetStreak(RunHud& hud);
  void CountKill(Grade grade);
  void WriteState(nlohmann::json& out) const;

 private:
  void UpdateStreakFill(RunHud& hud, bool rabbitsFoot);
};

}  // namespace zanshin
