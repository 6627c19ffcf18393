#include "game/util/Format.h"

#include <vector>

#include <charconv>

namespace zanshin {

std::string FormatFloat(float value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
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
