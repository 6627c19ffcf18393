#pragma once
// How deep a JSON text nests, found without parsing it (one pass, no recursion): a
// file nested thousands deep is refused before any parser or copy recurses into it.
//
//   JsonNestsWithin(text, limit)   false when arrays and objects nest deeper than limit
#include <cstddef>
#include <string_view>

namespace engine {

// Deeper than any file of ours (the deepest nests a handful of levels).
inline constexpr int kMaxJsonDepth = 64;

inline bool JsonNestsWithin(std::string_view text, int limit = kMaxJsonDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character is no quote
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if ((c == '[' || c == '{') && ++depth > limit)
      return false;
    else if (c == ']' || c == '}')
      --depth;
  }
  return true;
}

}  // namespace engine
