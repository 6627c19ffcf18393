/*
 * Pins down how recipe text is read, without rendering a sound. A table of faulty recipes runs
 * through one parameterised test that looks for a given fragment in each error. The remaining
 * tests parse valid recipes and check the resulting values: what a variant changes and what it
 * leaves alone, how a parameter moves over time, and where the notes of a pattern fall. Note names
 * are also checked directly, through noteFrequency.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/tools/sfxsynth/SeamCheck.h"
#include "tools/sfxsynth/src/Recipe.h"

namespace {

using sfx::parseRecipeText;
using sfx::RecipeError;

// One faulty recipe and the error it must cause. Where the fragment holds a path such as
// voices[0].filters[0].type, the message has to lead to the exact place and not merely name the
// fault.
struct BadRecipe {
  // More than a label: the test compares it with "missing variant" to choose the variant number,
  // so renaming that row changes what it tests.
  const char* what;
  const char* json;
  const char* message;  // must appear in the error
};

// Some rows rest on arithmetic. A tune of 24 semitones lifts 4000 Hz to 16000 Hz, above the 11025
// Hz that a rate of 22050 can carry. A crossfade of 0.08 s is longer than half of 0.1 s. C4:4
// fills the single four-beat bar, so D4:1 would start at beat 4, where the sequence ends.
const BadRecipe kBadRecipes[] = {
    {"fade on a loop", R"({"seed": 1, "duration": 0.5, "loop": true, "fadeOut": 0.1, "voices": [{}]})",
     "a loop has no end to fade"},
    {"fade past the start", R"({"seed": 1, "duration": 0.5, "fadeOut": 0.8, "voices": [{}]})", "fadeOut"},
    {"late start of a one-shot", R"({"seed": 1, "duration": 0.5, "loopStart": 0.1, "voices": [{}]})", "only a loop"},
    {"loop start past the end", R"({"seed": 1, "duration": 0.5, "loop": true, "loopStart": 0.7, "voices": [{}]})",
     "loopStart"},
    {"not JSON", R"({"seed": 1, )", "not valid JSON"},
    {"no seed", R"({"duration": 0.1, "voices": [{}]})", "missing 'seed'"},
    {"no duration", R"({"seed": 1, "voices": [{}]})", "missing 'duration'"},
    {"no voices", R"({"seed": 1, "duration": 0.1})", "needs at least one voice"},
    {"misspelt top key", R"({"seed": 1, "duration": 0.1, "voice": [{}]})", "voice: unknown key 'voice'"},
    {"misspelt voice key", R"({"seed": 1, "duration": 0.1, "voices": [{"frq": 200}]})",
     "voices[0].frq: unknown key 'frq'"},
    {"unknown wave", R"({"seed": 1, "duration": 0.1, "voices": [{"wave": "sqaure"}]})",
     "voices[0].wave: unknown name 'sqaure'"},
    {"unknown filter", R"({"seed": 1, "duration": 0.1, "voices": [{"filters": [{"type": "lopass", "freq": 500}]}]})",
     "voices[0].filters[0].type: unknown name 'lopass'"},
    {"filter without freq", R"({"seed": 1, "duration": 0.1, "voices": [{"filters": [{"type": "lowpass"}]}]})",
     "needs 'type' and 'freq'"},
    {"bad sample rate", R"({"seed": 1, "sampleRate": 48000, "duration": 0.1, "voices": [{}]})",
     "sampleRate: must be 44100 or 22050"},
    {"negative duration", R"({"seed": 1, "duration": -1, "voices": [{}]})", "duration: value -1 is out of range"},
    {"pitch above Nyquist", R"({"seed": 1, "sampleRate": 22050, "duration": 0.1, "voices": [{"freq": 15000}]})",
     "voices[0].freq: value 15000 is out of range"},
    {"tuned above Nyquist",
     R"({"seed": 1, "sampleRate": 22050, "tune": 24, "duration": 0.1, "voices": [{"freq": 4000}]})",
     "tuned above the sample rate's limit"},
    {"sustain above one", R"({"seed": 1, "duration": 0.1, "voices": [{"env": {"s": 2}}]})", "voices[0].env.s"},
    {"points backwards", R"({"seed": 1, "duration": 0.1, "voices": [{"freq": {"points": [[0.1, 200], [0, 300]]}}]})",
     "point times must not go backwards"},
    {"exp curve through zero",
     R"({"seed": 1, "duration": 0.1, "voices": [{"gain": {"from": 1, "to": 0, "time": 0.1, "curve": "exp"}}]})",
     "exponential curve needs values above zero"},
    {"unknown vowel", R"({"seed": 1, "duration": 0.1, "voices": [{"vowels": "y"}]})", "unknown vowel 'y'"},
    {"voice after the end", R"({"seed": 1, "duration": 0.1, "voices": [{"start": 0.2}]})", "starts after the end"},
    {"crossfade too long", R"({"seed": 1, "duration": 0.1, "loop": true, "crossfade": 0.08, "voices": [{}]})",
     "crossfade is longer than half"},
    {"missing variant", R"({"seed": 1, "duration": 0.1, "voices": [{}], "variants": [{"seed": 2}]})",
     "has no variant 2"},
    {"unknown effect", R"({"seed": 1, "duration": 0.1, "voices": [{}], "effects": [{"type": "chorus"}]})",
     "effects[0].type: unknown name 'chorus'"},
    {"echo feedback runaway",
     R"({"seed": 1, "duration": 0.1, "voices": [{}], "effects": [{"type": "echo", "feedback": 1.2}]})",
     "effects[0].feedback"},
    {"music with duration",
     R"({"seed": 1, "duration": 3, "music": {"instruments": {"k": {}}, "tracks": [{"instrument": "k", "pattern": "C4"}]}})",
     "a sequence sets its own length"},
    {"unknown instrument",
     R"({"seed": 1, "music": {"instruments": {"k": {}}, "tracks": [{"instrument": "flute", "pattern": "C4"}]}})",
     "no instrument named 'flute'"},
    {"bad note",
     R"({"seed": 1, "music": {"instruments": {"k": {}}, "tracks": [{"instrument": "k", "pattern": "H4:1"}]}})",
     "bad note 'H4' in pattern step 'H4:1'"},
    {"bad note length",
     R"({"seed": 1, "music": {"instruments": {"k": {}}, "tracks": [{"instrument": "k", "pattern": "C4:x"}]}})",
     "bad length or velocity"},
    {"note past the end",
     R"({"seed": 1, "music": {"bars": 1, "instruments": {"k": {}}, "tracks": [{"instrument": "k", "pattern": "C4:4 D4:1"}]}})",
     "past the end of the 4-beat sequence"},
    {"instrument with its own pitch",
     R"({"seed": 1, "music": {"instruments": {"k": {"freq": 300}}, "tracks": [{"instrument": "k", "pattern": "C4"}]}})",
     "takes its start, duration and pitch from the notes"},
};

class SfxsynthBadRecipeTest : public testing::TestWithParam<BadRecipe> {};

// Variant 0 is the recipe as written. One row asks for variant 2 although its list holds a single
// patch, so the number itself is the fault there.
TEST_P(SfxsynthBadRecipeTest, IsRejectedWithAClearMessage) {
  const BadRecipe& c = GetParam();
  try {
    (void)parseRecipeText(c.json, c.what == std::string("missing variant") ? 2 : 0);
    FAIL() << c.what << ": accepted";
  } catch (const RecipeError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
        << c.what << ": message was \"" << e.what() << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SfxsynthBadRecipeTest, testing::ValuesIn(kBadRecipes),
                         sfxtest::caseName<testing::TestParamInfo<BadRecipe>>);

// Variants count from 1, and each patches the base recipe rather than the variant before it: the
// tone is back at 200 Hz in variant 2, although variant 1 raised it.
TEST(SfxsynthRecipeTest, VariantsPatchNamedVoicesAndRetuneAndStretch) {
  // Giving the voices as an object with names, not as a list, is what lets a variant reach one of
  // them.
  const char* text = R"({
    "seed": 1, "duration": 0.2,
    "voices": {"tone": {"freq": 200, "duration": 0.1}, "hiss": {"wave": "noise"}},
    "variants": [{"tune": 12, "stretch": 2}, {"voices": {"hiss": null, "tone": {"wave": "saw"}}}]
  })";
  const sfx::Recipe base = parseRecipeText(text, 0);
  ASSERT_EQ(base.voices.size(), 2u);

  const sfx::Recipe up = parseRecipeText(text, 1);
  // Stretch 2 doubles the recipe's length from 0.2 s to 0.4 s and, checked below, the voice's own
  // length from 0.1 s to 0.2 s.
  EXPECT_DOUBLE_EQ(up.duration, 0.4);
  // Searched by wave, so the test does not depend on the order in which named voices are stored.
  // The tone names no wave and is found as a sine, the default.
  const auto tone =
      std::find_if(up.voices.begin(), up.voices.end(), [](const sfx::Voice& v) { return v.wave == sfx::Wave::Sine; });
  // Has to stop the test, since the iterator is dereferenced next.
  ASSERT_NE(tone, up.voices.end());
  // Tune counts in semitones, so 12 is one octave: 200 Hz becomes 400 Hz.
  EXPECT_NEAR(tone->freq.at(0), 400.0, 1e-9);
  EXPECT_NEAR(*tone->duration, 0.2, 1e-12);

  const sfx::Recipe patched = parseRecipeText(text, 2);
  // The null removes the hiss, and the tone is merged key by key: its wave changes while its
  // frequency stays.
  ASSERT_EQ(patched.voices.size(), 1u);
  EXPECT_EQ(patched.voices[0].wave, sfx::Wave::Saw);
  EXPECT_NEAR(patched.voices[0].freq.at(0), 200.0, 1e-9);
}

TEST(SfxsynthRecipeTest, ParamsInterpolateLinearlyOrExponentially) {
  const sfx::Recipe r = parseRecipeText(R"({"seed": 1, "duration": 1, "voices": [
    {"freq": {"from": 100, "to": 400, "time": 1, "curve": "exp"}, "gain": {"points": [[0, 0], [0.5, 1], [1, 0]]}}]})");
  const sfx::Voice& v = r.voices[0];
  // 100 * (400 / 100)^0.5 = 200, where a straight line would give 250.
  EXPECT_NEAR(v.freq.at(0.5), 200.0, 1e-9);  // halfway in octaves, not in hertz
  EXPECT_NEAR(v.freq.at(2.0), 400.0, 1e-9);  // holds the last value
  // Two straight segments: 0.25 s is halfway up from 0 to 1, and 0.75 s is halfway down again.
  EXPECT_NEAR(v.gain.at(0.25), 0.5, 1e-12);
  EXPECT_NEAR(v.gain.at(0.75), 0.5, 1e-12);
}

TEST(SfxsynthRecipeTest, NoteNamesAndPatternsBecomeNotes) {
  EXPECT_NEAR(sfx::noteFrequency("A4"), 440.0, 1e-9);
  // Nine semitones below A4 in equal temperament: 440 * 2^(-9/12) = 261.6256.
  EXPECT_NEAR(sfx::noteFrequency("C4"), 261.6256, 1e-3);
  EXPECT_NEAR(sfx::noteFrequency("C#4"), sfx::noteFrequency("Db4"), 1e-9);
  EXPECT_NEAR(sfx::noteFrequency("A3"), 220.0, 1e-9);
  // These fix the limits of a note name: it needs a letter and an octave, and a negative octave, a
  // two-digit one or trailing characters are refused.
  for (const char* bad : {"", "A", "X4", "A#", "A-1", "A10", "A4x"})
    EXPECT_THROW(sfx::noteFrequency(bad), RecipeError) << bad;

  // A step reads note:length:velocity, with + joining a chord and r for a rest; a length left out
  // is one beat. From start 1 the chord lasts until 2.5, the rest until 3 and the C4 until 4,
  // where the second pass begins.
  const sfx::Recipe r = parseRecipeText(R"({"seed": 1, "music": {"tempo": 120, "bars": 2, "beatsPerBar": 4,
    "instruments": {"k": {}}, "tracks": [{"instrument": "k", "start": 1, "repeat": 2, "transpose": 12,
    "pattern": "A3+E4:1.5:0.5 r:0.5 C4"}]}})");
  // The length follows from the bars, not the notes: the second pass ends at beat 7, yet the
  // sequence runs on to beat 8.
  EXPECT_DOUBLE_EQ(r.duration, 4.0);  // 8 beats at 120 per minute
  const auto& notes = r.music->tracks[0].notes;
  // Three notes in each of two passes; a rest adds none.
  ASSERT_EQ(notes.size(), 6u);
  EXPECT_DOUBLE_EQ(notes[0].beat, 1.0);
  EXPECT_DOUBLE_EQ(notes[1].beat, 1.0);  // the chord's second note
  // The transpose of 12 semitones lifts A3 from 220 Hz to 440 Hz.
  EXPECT_NEAR(notes[0].freq, 440.0, 1e-9);
  EXPECT_DOUBLE_EQ(notes[0].velocity, 0.5);
  EXPECT_DOUBLE_EQ(notes[2].beat, 3.0);  // after the rest
  EXPECT_DOUBLE_EQ(notes[3].beat, 4.0);  // the repeat follows on
}

}  // namespace
