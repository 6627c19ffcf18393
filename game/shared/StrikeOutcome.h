#pragma once
// What one judged strike came to, as one event of the frame: the ring hands it to each
// taker in turn, and each decides what it means for itself.
//
//   the run (GameRun::TakeStrike)           the points, counted up on the score label,
//                                           and the kill counted under its grade
//   the statistics (the kind's row)         the kind's kill statistic
//   the display (DamageTextController)      the floating grade and its log line
//
// A disgrace the Dragon's Teardrop absorbed is still a kill for the statistics, and
// nothing for the run or the display.
#include <glm/vec3.hpp>

#include "game/shared/EnemyType.h"
#include "game/shared/StrikeRules.h"

namespace engine {
class Component;
}

namespace zanshin {

struct StrikeOutcome {
  EnemyType type = static_cast<EnemyType>(-1);  // the struck kind; -1 when nothing was struck
  StrikeGrade grade = StrikeGrade::Miss;        // as scored: Disgraceful for a passer-by
  int points = 0;
  const char* text = "";              // the floating text
  const char* log = nullptr;          // the debug line, if any
  glm::vec3 at{0.0f};                 // where the text rises
  engine::Component* host = nullptr;  // runs the points' routine: stopping it abandons them
  bool absorbed = false;              // the teardrop took the disgrace
};

}  // namespace zanshin
