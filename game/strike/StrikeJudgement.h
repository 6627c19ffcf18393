#pragma once
// The judgement of a strike that landed: from the ring's grade (shared/StrikeRules.h) and
// the struck kind, the kill sequence it starts and what the run is told. Plain rules, apart
// from the ring that measures the size and the routines that play the kill.
//
//   JudgeStrike(grade, innocent, slowMo)   the kill sequence, and whether a message shows
//   StrikeVerdict(grade, innocent)         the message: its text, its log line and the
//                                          grade it scores (the run counts the kill under it)
#include "game/shared/StrikeRules.h"

namespace zanshin {

enum class KillSequence { Awful, Plain, Perfect, PerfectNoSlowMo };

struct StrikeJudgement {
  KillSequence sequence;
  bool showsMessage;  // the floating grade and its points (the perfect kills award their own)
};

struct StrikeMessage {
  const char* text;    // the floating text
  const char* log;     // the debug line
  StrikeGrade scored;  // the grade whose points are awarded and under which the kill counts
};

StrikeJudgement JudgeStrike(StrikeGrade grade, bool innocent, bool slowMo);
const StrikeMessage& StrikeVerdict(StrikeGrade grade, bool innocent);

}  // namespace zanshin
