#pragma once
// The sound bank: every sound the game's manager holds, in order, and the recipe each is made from.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/sfxsynth/src/Synth.h"

namespace sfx {

struct BankEntry {
  std::string name;
  std::string recipe;  // file stem in the bank's recipe folder
  int variant = 0;     // 0 = the recipe itself, N = its N-th variant
  std::string type;    // "SFX", "VOICE" or "MUSIC"
  double volume = 1.0;
  double pitch = 1.0;
  bool loop = false;
  int priority = 128;
};

struct Bank {
  std::filesystem::path recipeDir;
  std::vector<BankEntry> sounds;
  // Loudness (LUFS) each category's sounds are made at, so that sounds of one kind sit
  // level with each other before their own volumes apply; empty: each recipe's peak.
  std::map<std::string, double> loudness;
  double ceilingDb = -1.0;  // no sample above this after loudness is matched
};

// Throws RecipeError on a malformed bank: a missing field, an unknown type, a duplicate name.
Bank parseBank(const nlohmann::json& j, const std::filesystem::path& recipeDir);
// Recipes live in the "recipes" folder beside the bank file.
Bank loadBank(const std::filesystem::path& bankFile);

std::filesystem::path recipeFile(const Bank& bank, const BankEntry& entry);
// Loads and renders one entry's recipe; a looping entry needs a looping recipe.
Clip renderEntry(const Bank& bank, const BankEntry& entry);

}  // namespace sfx
