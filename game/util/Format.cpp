#include "game/util/Format.h"

#include <vector>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zanshin {

std::string FormatFloat(float value) {
#ifdef __EMSCRIPTEN__
  // emscripten's C++ library has no std::to_chars for floats.
  return FormatFloatByHand(value);
#else
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
#endif
}

// The fewest significant digits that read back as the same float (of those, the nearest to
// it), written plain or with an exponent, whichever is shorter (plain on a tie).
std::string FormatFloatByHand(float value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string sign = std::signbit(value) ? "-" : "";
  const double v = std::fabs(static_cast<double>(value));
  if (v == 0.0) return sign + "0";
  std::string digits;
  int exp10 = 0;
  for (int precision = 1; precision <= 9 && digits.empty(); ++precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
    const char* e = std::strchr(buf, 'e');
    std::string mantissa;
    for (const char* p = buf; p < e; ++p)
      if (*p != '.') mantissa += *p;
    const int exponent = std::atoi(e + 1);
    const long long nearest = std::atoll(mantissa.c_str());
    double bestDistance = 0.0;
    for (long long m : {nearest, nearest - 1, nearest + 1}) {
      std::string text = std::to_string(m);
      if (static_cast<int>(text.size()) != precision) continue;
      std::snprintf(buf, sizeof buf, "%se%d", text.c_str(), exponent - precision + 1);
      if (std::strtof(buf, nullptr) != static_cast<float>(v)) continue;
      const double distance = std::fabs(std::strtod(buf, nullptr) - v);
      if (digits.empty() || distance < bestDistance) {
        digits = text;
        exp10 = exponent;
        bestDistance = distance;
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());
  std::string scientific = digits.substr(0, 1);
  if (n > 1) scientific += "." + digits.substr(1);
  char expText[16];
  std::snprintf(expText, sizeof expText, "e%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
  scientific += expText;
  std::string plain;
  if (exp10 + 1 >= n) {
    // A whole number is written plain with all its digits, as the float holds it.
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", v);
    plain = whole;
  } else if (exp10 >= 0) {
    plain = digits.substr(0, exp10 + 1) + "." + digits.substr(exp10 + 1);
  } else {
    plain = "0." + std::string(-exp10 - 1, '0') + digits;
  }
  return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

namespace {
// The length of the UTF-8 sequence starting at `i`, or 0 when it is not a whole,
// well-formed character.
size_t Utf8Length(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size() || (n == 2 && c < 0xC2)) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}
}  // namespace

std::string ShownName(std::string_view raw, size_t maxChars) {
  std::vector<std::string> chars;
  bool blank = false;
  for (size_t i = 0; i < raw.size();) {
    const size_t n = Utf8Length(raw, i);
    if (n == 0) {
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(raw[i]);
    const std::string_view ch = raw.substr(i, n);
    i += n;
    // C0 and C1 controls and DEL; a tab or line break reads as a blank.
    const bool control = c < 0x20 || c == 0x7F || (n == 2 && c == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0);
    if (control || c == ' ') {
      blank = blank || c == ' ' || c == '\t' || c == '\n' || c == '\r';
      continue;
    }
    if (blank && !chars.empty()) chars.emplace_back(" ");
    blank = false;
    chars.emplace_back(ch);
  }
  if (chars.empty()) return "?";
  std::string out;
  const bool cut = maxChars > 0 && chars.size() > maxChars;
  const size_t keep = cut ? maxChars - 1 : chars.size();
  for (size_t k = 0; k < keep; ++k) out += chars[k];
  if (cut) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += "\u2026";
  }
  return out;
}

}  // namespace zanshin
