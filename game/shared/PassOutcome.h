#pragma once
// An enemy that got past the ninja, as one event of the frame, like a judged strike
// (StrikeOutcome.h). Enemy::ReportPass hands it to each taker in turn:
//
//   the run (GameRun::TakePass)             the points, and the release count through
//                                           EnemyPassed() / CitizenSaved()
//   the statistics (the kind's row)         the kind's pass statistic
//   the display (DamageTextController)      the floating "Dodged" / "Saved"
//
// A pass has two moments, and each taker counts at its own: the run and the display when
// the enemy is 30 units past the ring box (only kinds whose row gives an `onPass`), the
// statistics when it fades out beyond the left edge (every kind that got away, an
// `onPass` or not). They stay apart because they are apart in play.
#include <glm/vec3.hpp>

#include "game/shared/EnemyType.h"

namespace zanshin {

struct PassOutcome {
  enum class Moment {
    PastNinja,  // 30 units past the ring box: the run and the display
    OffScreen,  // fading out beyond the left edge: the statistics
  };
  EnemyType type = static_cast<EnemyType>(-1);
  Moment moment = Moment::PastNinja;
  bool saved = false;  // a passer-by got through, rather than an attacker dodged
  int points = 0;
  const char* text = "";  // the floating text ("" for none)
  glm::vec3 at{0.0f};     // where the text rises
};

}  // namespace zanshin
