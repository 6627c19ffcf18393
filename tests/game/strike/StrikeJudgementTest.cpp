// The judgement of a landed strike: which kill sequence each grade starts, the grade
// it scores, and that a passer-by struck is a disgrace whatever the ring's size.
#include <gtest/gtest.h>

#include <string>

#include "game/strike/StrikeJudgement.h"

namespace zanshin {
namespace {

using G = StrikeGrade;
using K = KillSequence;

TEST(StrikeJudgement, EachGradeStartsItsSequenceAndScoresItsGrade) {
  struct Case {
    G grade;
    bool innocent, slowMo;
    K sequence;
    bool message;
    std::string text;
    G scored;
  };
  const Case cases[] = {
      {G::Okay, false, true, K::Plain, true, "Okay", G::Okay},
      {G::Great, false, true, K::Plain, true, "Great", G::Great},
      {G::Perfect, false, true, K::Perfect, false, "Perfect", G::Perfect},
      {G::Perfect, false, false, K::PerfectNoSlowMo, false, "Perfect", G::Perfect},
      {G::Awful, false, true, K::Awful, true, "Awful", G::Awful},
      // A ring still too wide when the strike is judged lands as awful.
      {G::Miss, false, true, K::Awful, true, "Awful", G::Awful},
      // A passer-by: a disgrace at any size, even a perfect one.
      {G::Perfect, true, true, K::Awful, true, "Nooooooooo!", G::Disgraceful},
      {G::Okay, true, false, K::Awful, true, "Nooooooooo!", G::Disgraceful},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.grade)) + (c.innocent ? " innocent" : "") +
                 (c.slowMo ? " slow-mo" : ""));
    const StrikeJudgement j = JudgeStrike(c.grade, c.innocent, c.slowMo);
    EXPECT_EQ(j.sequence, c.sequence);
    EXPECT_EQ(j.showsMessage, c.message);
    const StrikeMessage& m = StrikeVerdict(c.grade, c.innocent);
    EXPECT_EQ(m.text, c.text);
    EXPECT_EQ(m.scored, c.scored);
  }
}

}  // namespace
}  // namespace zanshin
