/*
 * Writes numbers through std::to_chars, which ignores the locale: 0.5 stays "0.5" everywhere.
 */
#include "game/util/Format.h"

#include <charconv>

namespace zanshin {

std::string FormatFloat(float value) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

}  // namespace zanshin
