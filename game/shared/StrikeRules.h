#pragma once
// The rules of a strike, in one table: the ring size at which a strike lands, the
// grade each size earns, and what each grade scores. The ring, the kill routines,
// the results screen and the bot all read it.
//
//   StrikeRules::kHitScale             a strike lands while the ring is this size or smaller
//   StrikeRules::GradeFor(s, goal)     the grade of a ring of size s (bounds are shares of goal)
//   StrikeRules::Points(grade)         the points a grade scores before the streak's factor
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace zanshin {

enum class StrikeGrade { Miss, Okay, Great, Perfect, Awful, Disgraceful };

struct StrikeRules {
  // The hit is judged on the ring's own size, while the grades are shares of the
  // ring's goal size (2 unless a scene sets another).
  static constexpr float kHitScale = 2.0f;
  // The ring's goal size on the game screen.
  static constexpr float kGoalScale = 2.0f;

  struct Row {
    StrikeGrade grade;
    float above;  // the grade holds for sizes above this share of the goal (and up to the row before)
    int32_t points;
  };
  // From the widest ring down; a ring at or below the last share is awful. A
  // disgrace (striking a passer-by) is not a size: it has points only.
  static constexpr Row kRows[] = {
      {StrikeGrade::Miss, 1.0f, 0},     {StrikeGrade::Okay, 0.8888889f, 100},
      {StrikeGrade::Great, 0.75f, 200}, {StrikeGrade::Perfect, 0.6666667f, 500},
      {StrikeGrade::Awful, -1.0f, 0},   {StrikeGrade::Disgraceful, -1.0f, -500},
  };

  static constexpr StrikeGrade GradeFor(float scale, float goalScale) {
    for (const Row& r : kRows)
      if (r.above >= 0.0f && scale > r.above * goalScale) return r.grade;
    return StrikeGrade::Awful;
  }
  static constexpr int32_t Points(StrikeGrade grade) {
    for (const Row& r : kRows)
      if (r.grade == grade) return r.points;
    return 0;
  }
  // The share of the goal below which a grade ends (the next row's bound).
  static constexpr float LowerShare(StrikeGrade grade) {
    for (size_t i = 0; i + 1 < std::size(kRows); ++i)
      if (kRows[i].grade == grade) return kRows[i].above;
    return 0.0f;
  }
};

}  // namespace zanshin
