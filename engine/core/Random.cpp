/*
 * Draws from two Mersenne Twister streams, one for the game and one for effects, both set from a
 * single 64-bit seed. The order of calls after seeding decides the results.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
struct RandomState {
  uint64_t seed = 1;
  std::mt19937 gen{1};
  std::mt19937 effects{EffectsSeed(1)};
  static std::mt19937::result_type EffectsSeed(uint64_t seed) {
    // The shift folds the seed's high half into the low one, so both count. Seed 1 starts the game
    // stream at 1 and this one at 0x9E3779B8.
    return static_cast<std::mt19937::result_type>((seed ^ (seed >> 32)) ^ 0x9E3779B9u);
  }
};
RandomState& S() {
  static RandomState s;
  return s;
}
}  // namespace

void Random::Seed(uint64_t seed) {
  S().seed = seed;
  S().gen.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
  S().effects.seed(RandomState::EffectsSeed(seed));
}
uint64_t Random::seed() { return S().seed; }
uint32_t Random::NextU32() { return static_cast<uint32_t>(S().gen()); }

float Random::value() {
  // Divide by 2^32 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0);
}

float Random::Range(float min, float max) {
  double u = static_cast<double>(NextU32()) / 4294967295.0;
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int Random::Range(int min, int max) {
  // An empty range takes no draw, so the game stream stays where it was.
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Lemire's multiply-shift keeps the draw unbiased enough for games and deterministic.
  uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  // For Range(10, 16) the span is 6: a draw of 2^31 gives r = 3 and so 13, and the largest draw
  // gives 15.
  return static_cast<int>(min + static_cast<int64_t>(r));
}

float Random::Effects::value() { return static_cast<float>(static_cast<double>(S().effects()) / 4294967295.0); }

float Random::Effects::Range(float min, float max) {
  double u = static_cast<double>(S().effects()) / 4294967295.0;
  return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

}  // namespace engine
