#include "game/util/Format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zanshin {

std::string FormatN0(int64_t value) {
  // Work in unsigned so the most negative value has a magnitude.
  bool negative = value < 0;
  uint64_t mag = negative ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
  std::string digits = std::to_string(mag);
  std::string out;
  int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[static_cast<size_t>(i)];
    int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return negative ? "-" + out : out;
}

std::string FormatN0(double value) {
  if (std::isnan(value)) return "NaN";
  double r = std::round(value);
  if (r >= 9.2e18) return FormatN0(std::numeric_limits<int64_t>::max());
  if (r <= -9.2e18) return FormatN0(std::numeric_limits<int64_t>::min());
  return FormatN0(static_cast<int64_t>(r));
}

std::string FormatFloat(float value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

}  // namespace zanshin
