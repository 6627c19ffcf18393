#pragma once
// The run's score and streak rules as plain functions, apart from the labels they feed.
//
//   ScoreAward(val, scoreMult, streakMult, charmMult)   points a kill or pass is worth
//   StreakStepsFor(rabbitsFoot)                          the fill steps of a streak
//   StreakFillStep(steps, n)                             the fill the n-th kill adds
#include <cstdint>

namespace zanshin {

// Points awarded for `val`: a loss (val < 0) is taken as it is; a gain is scaled by the
// difficulty, the streak level and the charm, truncated toward zero.
int64_t ScoreAward(int val, float scoreMult, int32_t streakMult, int32_t charmMult);

// How much of the streak bar one kill fills: the first kills (up to `firstUpTo`, which
// also paint the bar red), the middle ones (up to `middleUpTo`), then the rest.
struct StreakSteps {
  int32_t firstUpTo;
  float first;
  int32_t middleUpTo;
  float middle;
  float rest;
};

// The plain streak, and the quicker one with the Rabbit's Foot equipped.
const StreakSteps& StreakStepsFor(bool rabbitsFoot);

struct StreakFill {
  float add;
  bool red;  // the bar turns red (the first kills of a level)
};
StreakFill StreakFillStep(const StreakSteps& steps, int32_t n);

}  // namespace zanshin
