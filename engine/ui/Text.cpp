#include "engine/ui/Text.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Draw(Painter& painter, const RectF& r, float pixelsPerUnit) const {
  if (text.empty()) return;
  // The letters grow and shrink with the object's scale, as its box does (a pulse).
  float px = fontSize * pixelsPerUnit * std::fabs(ComputeUiFrame(gameObject()).scale.y);
  if (sizeScale > 1.0f && !text.empty()) {
    const float want = px * sizeScale;
    const float wide = painter.MeasureText(text, font, want).x;
    px = wide > r.w && wide > 0.0f ? std::max(px, want * r.w / wide) : want;
  }
  painter.DrawText(text, font, px, r, alignment, drawColor());
}

namespace {

// A comma goes in wherever the digits left are a multiple of three: 1234567 gets one before the 2
// (six left) and one before the 5 (three left).
std::string Group(const std::string& digits, bool negative) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

}  // namespace

std::string FormatN0(int64_t value) {
  // Through the unsigned magnitude so the smallest value has a magnitude too.
  const bool negative = value < 0;
  const uint64_t mag = negative ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return Group(std::to_string(mag), negative);
}

std::string FormatN0(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  const double rounded = std::round(value);  // halves away from zero
  // Also catches negative zero, so -0.4 gives "0" without a sign.
  if (rounded == 0.0) return "0";
  // The largest finite double has 309 digits before the point, so it fits.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(rounded));
  return Group(buf, rounded < 0);
}

}  // namespace engine
