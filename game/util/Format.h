#pragma once
// Number texts as the game shows and logs them, and names from outside made fit to draw.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Text.h"

namespace zanshin {

// Whole numbers as the player sees them ("N0") come from the UI module.
using engine::FormatN0;
// The shortest text that reads back as the same float ("0.25", "1", "0.1").
std::string FormatFloat(float value);
// The same text made without std::to_chars, for a C++ library that has none for floats
// (the browser build's): FormatFloat there.
std::string FormatFloatByHand(float value);
// A name from a store or a profile as a label draws it: control characters and broken
// UTF-8 left out, runs of blanks made one, and cut to `maxChars` characters with "…"
// when longer. "?" when nothing printable is left.
std::string ShownName(std::string_view raw, size_t maxChars);

}  // namespace zanshin
