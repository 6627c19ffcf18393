/*
 * Turns a landed strike's grade and target into its consequences, without keeping any state
 * between calls. JudgeStrike picks the kill sequence and StrikeVerdict the wording and the scored
 * grade; in both, an innocent target outranks the ring's size.
 */
#include "game/strike/StrikeJudgement.h"

namespace zanshin {

StrikeJudgement JudgeStrike(StrikeGrade grade, bool innocent, bool slowMo) {
  if (innocent || grade == StrikeGrade::Awful || grade == StrikeGrade::Miss) return {KillSequence::Awful, true};
  if (grade == StrikeGrade::Perfect) return {slowMo ? KillSequence::Perfect : KillSequence::PerfectNoSlowMo, false};
  return {KillSequence::Plain, true};
}

const StrikeMessage& StrikeVerdict(StrikeGrade grade, bool innocent) {
  // Static, so the returned reference stays valid after the call.
  static const StrikeMessage kDisgrace{"Nooooooooo!", "Disgraceful kill", StrikeGrade::Disgraceful};
  static const StrikeMessage kOkay{"Okay", "Okay kill", StrikeGrade::Okay};
  static const StrikeMessage kGreat{"Great", "Great kill", StrikeGrade::Great};
  static const StrikeMessage kPerfect{"Perfect", "Perfect kill", StrikeGrade::Perfect};
  // A ring too wide to grade lands as awful.
  static const StrikeMessage kAwful{"Awful", "Awful kill", StrikeGrade::Awful};
  // Tested before the grade: even a Perfect ring on an innocent scores Disgraceful.
  if (innocent) return kDisgrace;
  switch (grade) {
    case StrikeGrade::Okay: return kOkay;
    case StrikeGrade::Great: return kGreat;
    case StrikeGrade::Perfect: return kPerfect;
    default: return kAwful;
  }
}

}  // namespace zanshin
