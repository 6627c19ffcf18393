#pragma once
// Renders a parsed recipe into mono samples in [-1, 1], normalised to the recipe's peak.

#include <vector>

#include "tools/sfxsynth/src/Recipe.h"

namespace sfx {

struct Clip {
  int sampleRate = 44100;
  std::vector<float> samples;
};

// Deterministic: the same recipe always gives the same samples. A looping recipe's
// last sample runs into its first without a step. Throws RecipeError for a silent result.
Clip render(const Recipe& recipe);

}  // namespace sfx
