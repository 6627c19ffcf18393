// The browser build writes floats with FormatFloatByHand (its C++ library has no
// std::to_chars for them); its traces must read byte for byte as the desktop's, so the
// hand-made text is held to std::to_chars's here.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "game/util/Format.h"

namespace {

std::string ToChars(float v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

TEST(FormatFloatByHand, WritesWhatToCharsWrites) {
  // The kinds of value the logs carry, and the edges of the two notations.
  const float table[] = {0.0f,
                         -0.0f,
                         1.0f,
                         -1.0f,
                         0.5f,
                         0.25f,
                         0.8f,
                         0.1f,
                         0.6f,
                         1.0016666f,
                         -12.0f,
                         -30.0f,
                         1e-4f,
                         1e-5f,
                         123456.0f,
                         1e6f,
                         1e7f,
                         1234567.0f,
                         123456789.0f,
                         16777216.0f,
                         1e20f,
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
  for (float v : table) EXPECT_EQ(zanshin::FormatFloatByHand(v), ToChars(v)) << "for " << ToChars(v);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> playfield(-4000.0f, 4000.0f);
  int differ = 0;
  for (int i = 0; i < 100000; ++i) {
    // Every bit pattern, and the sizes a world position or a volume has.
    std::uint32_t bits = random();
    float any;
    std::memcpy(&any, &bits, sizeof any);
    for (float v : {any, playfield(random)}) {
      if (std::isnan(v)) continue;
      if (zanshin::FormatFloatByHand(v) != ToChars(v) && ++differ <= 5)
        ADD_FAILURE() << zanshin::FormatFloatByHand(v) << " where to_chars writes " << ToChars(v);
    }
  }
  EXPECT_EQ(differ, 0);
}

}  // namespace
