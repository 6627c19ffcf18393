/*
 * Checks the comma-grouped text that engine::FormatN0 gives for whole numbers and for doubles,
 * from tables of values and expected strings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/ui/Text.h"

namespace {

TEST(FormatN0, Integers) {
  const std::vector<std::pair<int64_t, const char*>> cases = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {-1234, "-1,234"},
      {-999, "-999"},
      {100000, "100,000"},
      {1234567, "1,234,567"},
      {std::numeric_limits<int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (auto [v, s] : cases) EXPECT_EQ(engine::FormatN0(v), s) << v;
}

// Zero carries no minus sign even when it comes from -0.4, while -0.5 becomes -1. Rounding comes
// before grouping, so 999.5 turns into 1000 and gains its comma.
TEST(FormatN0, RealsRoundHalfAwayFromZero) {
  const std::vector<std::pair<double, const char*>> cases = {
      {0.0, "0"},
      {0.4, "0"},
      {-0.4, "0"},
      {0.5, "1"},
      {-0.5, "-1"},
      {2.5, "3"},
      {-2.5, "-3"},
      {999.49, "999"},
      {999.5, "1,000"},
      {1234.6, "1,235"},
      {-1234567.2, "-1,234,567"},
      {1e15, "1,000,000,000,000,000"},
  };
  for (auto [v, s] : cases) EXPECT_EQ(engine::FormatN0(v), s) << v;
}

}  // namespace
