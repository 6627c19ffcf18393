#pragma once
// The kind of an enemy, stored in each enemy's `type`.
#include <cstdint>

namespace zanshin {

enum class EnemyType : int32_t { WALK = 0, RUN = 1, JUMP = 2, DASH = 3, DOUBLE_ATTACK = 4, SPIN = 5, CITIZEN = 6 };

inline bool IsKnownEnemyType(EnemyType t) {
  auto v = static_cast<int32_t>(t);
  return v >= 0 && v <= 6;
}

// The member's own name ("WALK" ... "CITIZEN"); "" for a value outside the enumeration.
inline const char* EnemyTypeName(EnemyType t) {
  static constexpr const char* kNames[] = {"WALK", "RUN", "JUMP", "DASH", "DOUBLE_ATTACK", "SPIN", "CITIZEN"};
  return IsKnownEnemyType(t) ? kNames[static_cast<int32_t>(t)] : "";
}

}  // namespace zanshin
