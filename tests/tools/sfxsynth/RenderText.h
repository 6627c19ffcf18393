#pragma once
// A clip rendered from a recipe written as JSON text.
#include <string>

#include "tools/sfxsynth/src/Recipe.h"
#include "tools/sfxsynth/src/Synth.h"

inline sfx::Clip renderText(const std::string& text) { return sfx::render(sfx::parseRecipeText(text)); }
