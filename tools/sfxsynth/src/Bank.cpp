/*
 * Turns a JSON bank into checked entries and renders single entries to clips. loadBank reads and
 * parses the file, then hands the JSON to parseBank, which validates the sounds and the bank-wide
 * loudness settings or throws RecipeError. renderEntry later loads one entry's recipe, renders it
 * and levels it to its category's target. No recipe is opened while the bank is parsed, so a
 * missing or broken one surfaces only at render time.
 */
#include "tools/sfxsynth/src/Bank.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tools/sfxsynth/src/Level.h"
#include "tools/sfxsynth/src/Recipe.h"

namespace sfx {

using nlohmann::json;

// j is const, and indexing a const json with a missing key is undefined behaviour, so lookups of
// optional or unverified keys are guarded by contains().
Bank parseBank(const json& j, const std::filesystem::path& recipeDir) {
  if (!j.is_object() || !j.contains("sounds") || !j["sounds"].is_array())
    throw RecipeError("bank: expected an object with a 'sounds' array");
  Bank bank;
  bank.recipeDir = recipeDir;
  std::set<std::string> names;
  std::size_t index = 0;
  for (const json& s : j["sounds"]) {
    const std::string where = "bank: sounds[" + std::to_string(index++) + "]";
    // Always throws, so the code after a failed check can rely on the condition it tested.
    auto fail = [&](const std::string& what) { throw RecipeError(where + ": " + what); };
    if (!s.is_object()) fail("expected an object");
    for (const auto& [key, value] : s.items()) {
      (void)value;
      static const std::set<std::string> known{"name",   "recipe", "variant", "type",
                                               "volume", "pitch",  "loop",    "priority"};
      // Without this a misspelt optional field such as "pich" would quietly leave the default in
      // place.
      if (!known.count(key)) fail("unknown key '" + key + "'");
    }
    BankEntry e;
    if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) fail("needs a 'name'");
    e.name = s["name"].get<std::string>();
    // The dot is refused along with the slashes, so "jump.wav" fails and "jump" passes.
    if (e.name.find_first_of("/\\.") != std::string::npos) fail("name '" + e.name + "' is not a plain file name");
    if (!names.insert(e.name).second) fail("duplicate name '" + e.name + "'");
    if (!s.contains("recipe") || !s["recipe"].is_string() || s["recipe"].get<std::string>().empty())
      fail("'" + e.name + "' needs a 'recipe'");
    e.recipe = s["recipe"].get<std::string>();
    if (!s.contains("type") || !s["type"].is_string()) fail("'" + e.name + "' needs a 'type'");
    e.type = s["type"].get<std::string>();
    if (e.type != "SFX" && e.type != "VOICE" && e.type != "MUSIC")
      fail("'" + e.name + "' has type '" + e.type + "' (expected SFX, VOICE or MUSIC)");
    if (s.contains("variant")) {
      // The parser stores non-negative integers as unsigned, so both -1 and 1.0 fail here.
      if (!s["variant"].is_number_unsigned()) fail("'" + e.name + "': variant must be a whole number >= 0");
      e.variant = s["variant"].get<int>();
    }
    if (!s.contains("volume") || !s["volume"].is_number()) fail("'" + e.name + "' needs a 'volume'");
    e.volume = s["volume"].get<double>();
    if (e.volume < 0 || e.volume > 1) fail("'" + e.name + "': volume must be in [0, 1]");
    if (s.contains("pitch")) {
      if (!s["pitch"].is_number() || s["pitch"].get<double>() <= 0) fail("'" + e.name + "': pitch must be above 0");
      e.pitch = s["pitch"].get<double>();
    }
    if (s.contains("loop")) {
      if (!s["loop"].is_boolean()) fail("'" + e.name + "': loop must be true or false");
      e.loop = s["loop"].get<bool>();
    }
    if (s.contains("priority")) {
      // Unlike variant, this accepts negative whole numbers.
      if (!s["priority"].is_number_integer()) fail("'" + e.name + "': priority must be a whole number");
      e.priority = s["priority"].get<int>();
    }
    bank.sounds.push_back(std::move(e));
  }
  if (bank.sounds.empty()) throw RecipeError("bank: no sounds");
  for (const auto& [key, value] : j.items()) {
    (void)value;
    if (key != "sounds" && key != "loudness" && key != "ceiling" && key != "_notes")
      throw RecipeError("bank: unknown key '" + key + "'");
  }
  // Without this key the map stays empty and renderEntry leaves every clip at its rendered level.
  if (j.contains("loudness")) {
    const json& l = j["loudness"];
    if (!l.is_object()) throw RecipeError("bank: 'loudness' must map SFX, VOICE and MUSIC to LUFS");
    for (const char* type : {"SFX", "VOICE", "MUSIC"}) {
      if (!l.contains(type) || !l[type].is_number() || l[type].get<double>() < -40 || l[type].get<double>() > -6)
        throw RecipeError(std::string("bank: loudness of ") + type + " must be a number of LUFS in [-40, -6]");
      bank.loudness[type] = l[type].get<double>();
    }
    // The loop has proved the three known categories present, so a size of 4 or more means an
    // extra key.
    if (l.size() != 3) throw RecipeError("bank: 'loudness' has a category other than SFX, VOICE and MUSIC");
  }
  if (j.contains("ceiling")) {
    if (!j["ceiling"].is_number() || j["ceiling"].get<double>() < -20 || j["ceiling"].get<double>() > 0)
      throw RecipeError("bank: 'ceiling' must be a number of dBFS in [-20, 0]");
    bank.ceilingDb = j["ceiling"].get<double>();
  }
  return bank;
}

Bank loadBank(const std::filesystem::path& bankFile) {
  std::ifstream in(bankFile);
  if (!in) throw RecipeError("cannot open bank '" + bankFile.string() + "'");
  json j;
  try {
    // An empty file also throws parse_error, which becomes a RecipeError like other bad input.
    j = json::parse(in);
  } catch (const json::parse_error& e) {
    throw RecipeError("bank: not valid JSON: " + std::string(e.what()));
  }
  return parseBank(j, bankFile.parent_path() / "recipes");
}

std::filesystem::path recipeFile(const Bank& bank, const BankEntry& entry) {
  return bank.recipeDir / (entry.recipe + ".json");
}

Clip renderEntry(const Bank& bank, const BankEntry& entry) {
  try {
    const Recipe r = loadRecipe(recipeFile(bank, entry), entry.variant);
    // The mismatch is an error in both directions, not just for a looping entry.
    if (entry.loop != r.loop)
      throw RecipeError(std::string("the bank ") + (entry.loop ? "loops" : "does not loop") +
                        " this sound but its recipe " + (r.loop ? "loops" : "does not loop"));
    Clip clip = render(r);
    // find() leaves the const map untouched and lets a category without a target skip levelling.
    if (auto it = bank.loudness.find(entry.type); it != bank.loudness.end())
      normalise(clip, it->second, bank.ceilingDb, r.loop);
    return clip;
  } catch (const RecipeError& e) {
    // loadRecipe has already put its file name in front, so a message can read "jump: hop.json:
    // voices[0]: ...".
    throw RecipeError(entry.name + ": " + e.what());
  }
}

}  // namespace sfx
