#pragma once
// Sums and products of 64-bit counts that stop at the largest value (and at zero from
// below) instead of wrapping: lifetime counters, coins, reported totals.
#include <cstdint>
#include <limits>

namespace zanshin {

inline int64_t AddCapped(int64_t a, int64_t b) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

// For a >= 0 and b >= 0.
inline int64_t MulCapped(int64_t a, int64_t b) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  if (a <= 0 || b <= 0) return 0;
  return a > kMax / b ? kMax : a * b;
}

}  // namespace zanshin
