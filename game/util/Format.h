#pragma once
// Number texts as the game shows and logs them.
#include <cstdint>
#include <string>

namespace zanshin {

// "N0": thousands separators, no decimals (1234567 -> "1,234,567").
std::string FormatN0(int64_t value);
// Rounded half away from zero first.
std::string FormatN0(double value);
// The shortest text that reads back as the same float ("0.25", "1", "0.1").
std::string FormatFloat(float value);

}  // namespace zanshin
