#pragma once
// A text label. Labels do not catch pointers unless raycastTarget is set, so a label
// on a button never hides the button.
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  std::string font;        // asset name; empty = the default font
  float fontSize = 36.0f;  // canvas units
  TextAlign alignment = TextAlign::UpperLeft;
  // The player's text size for every label (1 = as laid out). A label grows only as far
  // as its box is wide, and never below its own size.
  static inline float sizeScale = 1.0f;
  // A line's height in font sizes, for laying out text that must fit its box.
  static constexpr float kLineHeight = 1.2f;

  void Draw(Painter& painter, const RectF& r, float pixelsPerUnit) const override;
};

// Numbers as the player sees them: thousands separated by ",", no decimals, a
// leading "-" for negatives (1234567 -> "1,234,567").
std::string FormatN0(int64_t value);
// Rounded to the nearest integer, halves away from zero (2.5 -> "3", -2.5 -> "-3").
std::string FormatN0(double value);

}  // namespace engine
