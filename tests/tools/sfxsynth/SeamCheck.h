#pragma once
// How a loop's seam is judged: the step (and change of slope) from the last sample back
// to the first must be no bigger than the steps the sound makes everywhere else.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace sfxtest {

inline double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// Returns an empty string when the seam is click-free, else what is wrong.
inline std::string seamFault(const std::vector<float>& s) {
  const std::size_t n = s.size();
  if (n < 8) return "too short to loop";
  std::vector<double> d1, d2;
  for (std::size_t i = 1; i < n; ++i) d1.push_back(std::abs(double(s[i]) - s[i - 1]));
  for (std::size_t i = 2; i < n; ++i) d2.push_back(std::abs(double(s[i]) - 2.0 * s[i - 1] + s[i - 2]));
  constexpr double kLsb = 2.0 / 32768.0;
  const double stepLimit = 1.25 * percentile(d1, 0.999) + kLsb;
  const double bendLimit = 1.25 * percentile(d2, 0.999) + kLsb;
  const double step = std::abs(double(s[0]) - s[n - 1]);
  const double bend = std::abs(double(s[0]) - 2.0 * s[n - 1] + s[n - 2]);
  if (step > stepLimit) return "seam step " + std::to_string(step) + " > " + std::to_string(stepLimit);
  if (bend > bendLimit) return "seam slope change " + std::to_string(bend) + " > " + std::to_string(bendLimit);
  return "";
}

// Names a table row's test after its "what", so ctest lists readable names.
template <typename Info>
std::string caseName(const Info& info) {
  std::string out;
  for (const char* p = info.param.what; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p)))
      out += *p;
    else if (*p == ' ')
      out += '_';
  return out;
}

}  // namespace sfxtest
