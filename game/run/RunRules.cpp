#include "game/run/RunRules.h"

#include <cmath>

namespace zanshin {

int64_t ScoreAward(int val, float scoreMult, int32_t streakMult, int32_t charmMult) {
  if (val < 0) return val;
  float product =
      scoreMult * static_cast<float>(static_cast<int64_t>(val) * streakMult) * static_cast<float>(charmMult);
  return static_cast<int64_t>(std::trunc(product));
}

const StreakSteps& StreakStepsFor(bool rabbitsFoot) {
  // Five kills fill the first level, then five, then thirteen; with the Rabbit's Foot
  // about two, then four, then five.
  static constexpr StreakSteps kPlain{3, 0.4f, 13, 0.2f, 0.15384616f};
  static constexpr StreakSteps kRabbitsFoot{2, 0.5263158f, 10, 0.25f, 0.2f};
  return rabbitsFoot ? kRabbitsFoot : kPlain;
}

StreakFill StreakFillStep(const StreakSteps& steps, int32_t n) {
  if (n <= steps.firstUpTo) return {steps.first, true};
  if (n <= steps.middleUpTo) return {steps.middle, false};
  return {steps.rest, false};
}

}  // namespace zanshin
