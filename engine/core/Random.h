#pragma once
// The one seeded random source of the game. Floats in a range include both bounds;
// integers exclude the upper bound.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t seed();
  // Uniform in [min, max] (both bounds included). Swapped bounds are accepted.
  static float Range(float min, float max);
  // Uniform in [min, max) ; returns min when max <= min.
  static int Range(int min, int max);
  // Uniform in [0, 1].
  static float value();
  static uint32_t NextU32();

  // A second stream, seeded with the first, for what only looks random (particles):
  // drawing from it never moves the game's own stream, so a change to an effect's
  // look leaves every seeded run as it was.
  struct Effects {
    static float Range(float min, float max);  // [min, max], both included
    static float value();                      // [0, 1]
  };
};

}  // namespace engine
