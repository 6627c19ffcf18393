#pragma once
// Number texts as the game shows and logs them.
#include <cstdint>
#include <string>

#include "engine/ui/Text.h"

namespace zanshin {

// Whole numbers as the player sees them ("N0") come from the UI module.
using engine::FormatN0;
// The shortest text that reads back as the same float ("0.25", "1", "0.1").
std::string FormatFloat(float value);
// The same text made without std::to_chars, for a C++ library that has none for floats
// (the browser build's): FormatFloat there.
std::string FormatFloatByHand(float value);

}  // namespace zanshin
