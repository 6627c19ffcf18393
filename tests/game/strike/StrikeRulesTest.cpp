// The strike's rules table: where a strike lands, the grade of each ring size
// (bounds are shares of the goal, so a scene with another goal scales with it), and
// the points of each grade as the ring, the kill routines and the results screen use them.
#include <gtest/gtest.h>

#include "game/shared/StrikeRules.h"

namespace zanshin {
namespace {

using G = StrikeGrade;

TEST(StrikeRules, EachRingSizeHasOneGradeAndEachGradeItsPoints) {
  struct Case {
    float scale, goal;
    bool lands;  // judged on the ring's own size, whatever the goal
    G grade;
    int points;
  };
  const Case cases[] = {
      {6.0f, 2.0f, false, G::Miss, 0},
      {2.0001f, 2.0f, false, G::Miss, 0},
      {2.0f, 2.0f, true, G::Okay, 100},
      {1.7778f, 2.0f, true, G::Okay, 100},
      {1.7777f, 2.0f, true, G::Great, 200},
      {1.5001f, 2.0f, true, G::Great, 200},
      {1.5f, 2.0f, true, G::Perfect, 500},
      {1.3334f, 2.0f, true, G::Perfect, 500},
      {1.3333f, 2.0f, true, G::Awful, 0},
      {0.0f, 2.0f, true, G::Awful, 0},
      {-0.4f, 2.0f, true, G::Awful, 0},
      // A goal of 3: the grades move with it, the hit does not.
      {2.9f, 3.0f, false, G::Okay, 100},
      {2.3f, 3.0f, false, G::Great, 200},
      {2.1f, 3.0f, false, G::Perfect, 500},
      {1.9f, 3.0f, true, G::Awful, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " goal " << c.goal);
    EXPECT_EQ(c.scale <= StrikeRules::kHitScale, c.lands);
    EXPECT_EQ(StrikeRules::GradeFor(c.scale, c.goal), c.grade);
    EXPECT_EQ(StrikeRules::Points(c.grade), c.points);
  }
  EXPECT_EQ(StrikeRules::Points(G::Disgraceful), -500) << "a struck passer-by costs a perfect kill's points";
  EXPECT_FLOAT_EQ(StrikeRules::LowerShare(G::Perfect) * StrikeRules::kGoalScale, 1.3333334f);
}

TEST(StrikeRules, TheSizeBoundsNarrowFromTheWidestRingDown) {
  float last = 2.0f;
  for (const auto& row : StrikeRules::kRows) {
    if (row.above < 0.0f) continue;  // not a size
    EXPECT_LT(row.above, last);
    last = row.above;
  }
}

}  // namespace
}  // namespace zanshin
