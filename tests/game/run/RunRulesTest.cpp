#include <gtest/gtest.h>

#include "game/run/RunRules.h"

namespace zanshin {
namespace {

TEST(RunRules, ScoreAwardScalesGainsAndTakesLossesAsTheyAre) {
  struct Case {
    int val;
    float scoreMult;
    int32_t streakMult, charmMult;
    int64_t expected;
  } cases[] = {
      {100, 1.0f, 1, 1, 100},  {100, 1.5f, 3, 1, 450},
      {50, 0.75f, 2, 1, 75},   {33, 1.1f, 1, 1, 36},  // truncated, not rounded
      {100, 1.0f, 6, 2, 1200},                        // the charm multiplies on top of the streak
      {-50, 2.0f, 5, 2, -50},                         // a loss ignores every factor
      {0, 3.0f, 6, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScoreAward(c.val, c.scoreMult, c.streakMult, c.charmMult), c.expected)
        << c.val << " x" << c.scoreMult << " streak " << c.streakMult;
}

TEST(RunRules, StreakFillStepsByKillNumber) {
  struct Case {
    bool rabbitsFoot;
    int32_t n;
    float add;
    bool red;
  } cases[] = {
      {false, 1, 0.4f, true},   {false, 3, 0.4f, true},          {false, 4, 0.2f, false},
      {false, 13, 0.2f, false}, {false, 14, 0.15384616f, false}, {true, 2, 0.5263158f, true},
      {true, 3, 0.25f, false},  {true, 10, 0.25f, false},        {true, 11, 0.2f, false},
  };
  for (const Case& c : cases) {
    StreakFill f = StreakFillStep(StreakStepsFor(c.rabbitsFoot), c.n);
    EXPECT_FLOAT_EQ(f.add, c.add) << "kill " << c.n << (c.rabbitsFoot ? " with the foot" : "");
    EXPECT_EQ(f.red, c.red) << "kill " << c.n;
  }
}

// Kills a level takes when its bar starts at `start` (1 is full).
int KillsToFill(bool rabbitsFoot, int32_t firstKill, float start) {
  float fill = start;
  int kills = 0;
  for (int32_t n = firstKill; fill < 1.0f; ++n, ++kills) fill += StreakFillStep(StreakStepsFor(rabbitsFoot), n).add;
  return kills;
}

TEST(RunRules, TheRabbitsFootFillsEachLevelSooner) {
  // The first level from empty, a middle one and a late one from the 0.1 left after a level-up.
  EXPECT_EQ(KillsToFill(false, 1, 0.0f), 3);
  EXPECT_EQ(KillsToFill(true, 1, 0.0f), 2);
  EXPECT_EQ(KillsToFill(false, 4, 0.1f), 5);
  EXPECT_EQ(KillsToFill(true, 3, 0.1f), 4);
  EXPECT_EQ(KillsToFill(false, 14, 0.1f), 6);
  EXPECT_EQ(KillsToFill(true, 11, 0.1f), 5);
}

}  // namespace
}  // namespace zanshin
