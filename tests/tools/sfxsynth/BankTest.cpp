/*
 * Checks the sound bank from three sides: how malformed bank JSON is refused, how entries render
 * from a small bank in a temporary folder, and the state of the game's own bank. The last group
 * shares one Bank, loaded once for the suite; its tests find each entry's recipe, render it and
 * turn the clip into 16-bit PCM, which is then judged by hash, by seam and against the WAV files
 * on disk. The WAV comparison needs the sounds built beforehand, while the other tests of the real
 * bank need just the authored bank and its recipes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/tools/sfxsynth/SeamCheck.h"
#include "tools/sfxsynth/src/Bank.h"
#include "tools/sfxsynth/src/Recipe.h"
#include "tools/sfxsynth/src/Wav.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An unset variable gives an empty path, which the caller detects with empty() to fall back on a
// compiled-in folder.
fs::path fromEnv(const char* name) {
  const char* v = std::getenv(name);
  return v ? fs::path(v) : fs::path();
}

// --- the bank format, on small fixtures

struct BadBank {
  // Names the case in the failure output, since all rows run inside a single test.
  const char* what;
  const char* json;
  // A fragment that must occur in the error text, so a bank refused for some other reason still
  // fails its case.
  const char* message;
};

// The valid entry shared by the cases that break a top-level key, so that key is their one fault.
// It has to be a macro because it is pasted between adjacent string literals.
#define ONE_SOUND R"("sounds": [{"name": "a", "recipe": "a", "type": "SFX", "volume": 1}])"
const BadBank kBadBanks[] = {
    {"loudness as a number", "{\"loudness\": -20, " ONE_SOUND "}", "'loudness' must map"},
    {"loudness missing music", "{\"loudness\": {\"SFX\": -20, \"VOICE\": -19}, " ONE_SOUND "}", "loudness of MUSIC"},
    {"loudness of another kind",
     "{\"loudness\": {\"SFX\": -20, \"VOICE\": -19, \"MUSIC\": -22, \"UI\": -20}, " ONE_SOUND "}", "other than SFX"},
    {"loudness above zero", "{\"loudness\": {\"SFX\": 3, \"VOICE\": -19, \"MUSIC\": -22}, " ONE_SOUND "}",
     "loudness of SFX"},
    {"ceiling above full scale", "{\"ceiling\": 2, " ONE_SOUND "}", "'ceiling' must be"},
    {"misspelt bank key", "{\"loudnes\": {}, " ONE_SOUND "}", "unknown key 'loudnes'"},
    {"no sounds", R"({"sounds": []})", "no sounds"},
    {"not a list", R"({"sounds": {}})", "'sounds' array"},
    {"no name", R"({"sounds": [{"recipe": "a", "type": "SFX", "volume": 1}]})", "needs a 'name'"},
    {"path in name", R"({"sounds": [{"name": "../a", "recipe": "a", "type": "SFX", "volume": 1}]})",
     "not a plain file name"},
    {"no recipe", R"({"sounds": [{"name": "a", "type": "SFX", "volume": 1}]})", "'a' needs a 'recipe'"},
    {"bad type", R"({"sounds": [{"name": "a", "recipe": "a", "type": "MUSICS", "volume": 1}]})", "type 'MUSICS'"},
    {"no type", R"({"sounds": [{"name": "a", "recipe": "a", "volume": 1}]})", "'a' needs a 'type'"},
    {"loud", R"({"sounds": [{"name": "a", "recipe": "a", "type": "SFX", "volume": 1.5}]})", "volume must be in [0, 1]"},
    {"zero pitch", R"({"sounds": [{"name": "a", "recipe": "a", "type": "SFX", "volume": 1, "pitch": 0}]})",
     "pitch must be above 0"},
    {"loop as text", R"({"sounds": [{"name": "a", "recipe": "a", "type": "SFX", "volume": 1, "loop": "yes"}]})",
     "loop must be true or false"},
    {"fractional priority",
     R"({"sounds": [{"name": "a", "recipe": "a", "type": "SFX", "volume": 1, "priority": 1.5}]})",
     "priority must be a whole number"},
    {"misspelt key", R"({"sounds": [{"name": "a", "recipe": "a", "type": "SFX", "volume": 1, "lop": true}]})",
     "unknown key 'lop'"},
    {"duplicate",
     R"({"sounds": [{"name": "a", "recipe": "a", "type": "SFX", "volume": 1}, {"name": "a", "recipe": "b", "type": "SFX", "volume": 1}]})",
     "duplicate name 'a'"},
};
#undef ONE_SOUND

// Goes on after a failing row, so one run reports every bad row. Each row must itself be
// well-formed JSON: a syntax error from json::parse is not a RecipeError and would end the test at
// that row.
TEST(SfxsynthBankFormatTest, MalformedBanksAreRejected) {
  for (const BadBank& c : kBadBanks) {
    try {
      (void)sfx::parseBank(json::parse(c.json), ".");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const sfx::RecipeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// Parsing the bank does not open the recipes: an entry whose file is absent, or whose loop flag
// disagrees with the recipe, is accepted here and fails at renderEntry.
TEST(SfxsynthBankFormatTest, DefaultsAndLoopMustAgreeWithTheRecipe) {
  const fs::path dir = fs::temp_directory_path() /
                       ("sfxsynth_bank_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // Succeeds as well when the folder is left from an earlier run; the recipe in it is then
  // overwritten.
  fs::create_directories(dir);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before renderEntry reads it.
  std::ofstream(dir / "tone.json") << R"({"seed": 1, "duration": 0.1, "voices": [{}]})";
  const sfx::Bank bank = sfx::parseBank(json::parse(R"({"sounds": [
      {"name": "plain", "recipe": "tone", "type": "SFX", "volume": 0.5},
      {"name": "looped", "recipe": "tone", "type": "MUSIC", "volume": 0.5, "loop": true},
      {"name": "missing", "recipe": "nothing", "type": "VOICE", "volume": 0.5}]})"),
                                        dir);
  // The indexes rely on the bank keeping the order of the JSON array.
  const sfx::BankEntry& plain = bank.sounds[0];
  EXPECT_EQ(plain.pitch, 1.0);
  EXPECT_EQ(plain.priority, 128);
  EXPECT_FALSE(plain.loop);
  EXPECT_EQ(plain.variant, 0);
  EXPECT_NO_THROW(sfx::renderEntry(bank, plain));
  EXPECT_THROW(sfx::renderEntry(bank, bank.sounds[1]), sfx::RecipeError);  // loops, recipe does not
  try {
    sfx::renderEntry(bank, bank.sounds[2]);
    ADD_FAILURE() << "a missing recipe rendered";
  } catch (const sfx::RecipeError& e) {
    // The entry's name has to stand before the reason, so the message leads to the faulty entry.
    EXPECT_NE(std::string(e.what()).find("missing: cannot open recipe"), std::string::npos) << e.what();
  }
  fs::remove_all(dir);
}

// --- the game's real bank

class SfxsynthGameBankTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The authored bank, beside its recipes (the build's copy has none).
    bank_ = new sfx::Bank(sfx::loadBank(SFXSYNTH_SOURCE_BANK));
  }
  static void TearDownTestSuite() {
    delete bank_;
    bank_ = nullptr;
  }
  // Hands the shared bank out as const, so one test cannot change it for the next.
  static const sfx::Bank& bank() { return *bank_; }
  static sfx::Bank* bank_;
};
sfx::Bank* SfxsynthGameBankTest::bank_ = nullptr;

TEST_F(SfxsynthGameBankTest, EveryEntryHasARecipeThatParses) {
  for (const auto& e : bank().sounds) {
    const fs::path file = sfx::recipeFile(bank(), e);
    // An assert, because loading a file that is not there would only repeat the same failure.
    ASSERT_TRUE(fs::exists(file)) << e.name << ": no recipe " << file;
    // Loads the entry's own variant: a recipe can parse as variant 0 and still lack the number the
    // bank asks for.
    EXPECT_NO_THROW(sfx::loadRecipe(file, e.variant)) << e.name;
  }
}

// Works on the 16-bit samples rather than the floats, so two sounds whose differences vanish in
// rounding count as equal, and a seam is judged as it is stored.
TEST_F(SfxsynthGameBankTest, EverySoundIsDistinctAndEveryLoopIsSeamless) {
  std::map<std::uint64_t, std::string> byHash;
  std::size_t bytes = 0;
  for (const auto& e : bank().sounds) {
    const sfx::Clip clip = sfx::renderEntry(bank(), e);
    const sfx::Pcm pcm = sfx::toPcm(clip.sampleRate, clip.samples);
    std::uint64_t h = 1469598103934665603ULL;  // FNV-1a over the PCM
    for (std::int16_t s : pcm.samples) {
      for (int k = 0; k < 2; ++k) {
        // Low byte first, as in a WAV file. The cast makes the shift work on the plain bit
        // pattern: -2 is 0xFFFE and feeds in 0xFE, then 0xFF.
        h ^= (static_cast<std::uint16_t>(s) >> (8 * k)) & 0xFF;
        h *= 1099511628211ULL;
      }
    }
    // On a clash emplace keeps the earlier entry, so `it` names the sound that this one
    // duplicates.
    const auto [it, fresh] = byHash.emplace(h, e.name);
    EXPECT_TRUE(fresh) << e.name << " sounds exactly like " << it->second;
    if (e.loop) {
      std::vector<float> stored(pcm.samples.begin(), pcm.samples.end());
      // Brings the samples back to the float scale, where 32767 is 1.0.
      for (float& x : stored) x /= 32767.0f;
      EXPECT_EQ(sfxtest::seamFault(stored), "") << e.name;
    }
    // A 44-byte WAV header plus two bytes a sample: 44100 samples count as 88244 bytes.
    bytes += 44 + 2 * pcm.samples.size();
  }
  EXPECT_LT(bytes, 25u * 1024 * 1024) << "the generated bank is too large";
}

TEST_F(SfxsynthGameBankTest, TheBuildsWavsAreValidAndMatchTheRecipes) {
  const fs::path fromTests = fromEnv("ZANSHIN_BUILD_ASSETS");
  // The variable names an assets folder, so "sounds" is appended; the compiled-in path is already
  // the sounds folder.
  const fs::path built = fromTests.empty() ? fs::path(SFXSYNTH_BUILT_SOUNDS) : fromTests / "sounds";
  ASSERT_TRUE(fs::exists(built / "bank.json")) << "build the 'sounds' target first";
  for (const auto& e : bank().sounds) {
    const fs::path file = built / (e.name + ".wav");
    ASSERT_TRUE(fs::exists(file)) << e.name;
    sfx::Pcm pcm;
    ASSERT_NO_THROW(pcm = sfx::readWav(file)) << e.name;
    const sfx::Clip clip = sfx::renderEntry(bank(), e);
    EXPECT_EQ(pcm.sampleRate, clip.sampleRate) << e.name;
    // Samples must match exactly, with no tolerance. Comparing inside EXPECT_TRUE prints the name
    // on a mismatch instead of two long sample lists.
    EXPECT_TRUE(pcm.samples == sfx::toPcm(clip.sampleRate, clip.samples).samples)
        << e.name << " is stale or not reproducible";
  }
}

}  // namespace
