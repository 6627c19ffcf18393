/*
 * Renders short JSON recipes held in the tests and judges only the samples that come out, so
 * parsing and synthesis are exercised together. Each test renders its own clips and shares no
 * state, so the order of tests does not matter. Some checks are exact, such as equal samples or
 * pure silence, while others compare energies or allow a tolerance. Loop seams are checked from a
 * table of recipes, and one last test looks at where a ringing note goes when the sequence loops.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/tools/sfxsynth/RenderText.h"
#include "tests/tools/sfxsynth/SeamCheck.h"
#include "tools/sfxsynth/src/Dsp.h"
#include "tools/sfxsynth/src/Recipe.h"
#include "tools/sfxsynth/src/Synth.h"

namespace {

// Largest sample magnitude, whatever its sign; an empty clip gives 0.
float peakOf(const sfx::Clip& c) {
  float p = 0;
  for (float x : c.samples) p = std::max(p, std::abs(x));
  return p;
}

TEST(SfxsynthTest, SameSeedSameSamplesOtherSeedOtherSamples) {
  const std::string a =
      R"({"seed": 5, "duration": 0.2, "voices": [{"wave": "noise", "color": "pink"}, {"wave": "crackle"}]})";
  const std::string b =
      R"({"seed": 6, "duration": 0.2, "voices": [{"wave": "noise", "color": "pink"}, {"wave": "crackle"}]})";
  // Each call parses and renders afresh, and the vectors are compared sample for sample with no
  // tolerance, so state left over from an earlier render would fail here.
  EXPECT_EQ(renderText(a).samples, renderText(a).samples);
  EXPECT_NE(renderText(a).samples, renderText(b).samples);
}

TEST(SfxsynthTest, NormalisesToThePeakAndLengthOfTheRecipe) {
  // Gain and drive change the voice's level before normalising, yet the final peak must still
  // follow "peak" alone.
  const sfx::Clip c = renderText(R"({"seed": 1, "sampleRate": 22050, "duration": 0.5, "peak": -6,
    "voices": [{"wave": "saw", "freq": 220, "gain": 3, "drive": 2}]})");
  EXPECT_EQ(c.sampleRate, 22050);
  // 0.5 s at 22050 Hz is 11025 frames.
  EXPECT_EQ(c.samples.size(), 11025u);
  // -6 dB is 10^(-6/20), about 0.501 of full scale.
  EXPECT_NEAR(peakOf(c), std::pow(10.0, -6.0 / 20.0), 1e-4);
}

TEST(SfxsynthTest, VoicesStartAndStopWhereTheRecipeSays) {
  // Zero attack and release leave no ramps, so the voice should fill just 0.1 s to 0.2 s.
  const sfx::Clip c = renderText(R"({"seed": 1, "duration": 0.3,
    "voices": [{"start": 0.1, "duration": 0.1, "freq": 500, "env": {"a": 0, "r": 0}}]})");
  // Sum of squares over [from, to), not a mean. The fixed 44100 matches the default rate, which
  // this recipe does not override.
  auto energy = [&](double from, double to) {
    double e = 0;
    for (auto i = std::size_t(from * 44100); i < std::size_t(to * 44100); ++i) e += c.samples[i] * c.samples[i];
    return e;
  };
  // Stopping at 0.099 s leaves a 1 ms margin, about 44 samples, so rounding of the start time
  // cannot matter.
  EXPECT_EQ(energy(0.0, 0.099), 0.0);
  EXPECT_GT(energy(0.1, 0.2), 100.0);
  EXPECT_LT(energy(0.201, 0.3), 1e-3 * energy(0.1, 0.2));  // only the offset filter's settling
}

TEST(SfxsynthTest, FormantsShapeTheSpectrum) {
  // "i" has its second formant near 2.2 kHz, "u" none there: measure that band's share.
  auto bandShare = [](const char* vowel) {
    const sfx::Clip c =
        renderText(std::string(R"({"seed": 1, "duration": 0.3, "voices": [{"wave": "saw", "freq": 120, "vowels": ")") +
                   vowel + R"("}]})");
    sfx::dsp::Biquad band1, band2;  // two in a row: the strong first formant must not leak in
    band1.set(sfx::dsp::Biquad::Kind::Band, 2250, 6, c.sampleRate);
    band2.set(sfx::dsp::Biquad::Kind::Band, 2250, 6, c.sampleRate);
    double in = 0, all = 0;
    for (float x : c.samples) {
      const double y = band2.process(band1.process(x));
      in += y * y;
      all += double(x) * x;
    }
    // Dividing by the total energy cancels overall level, so the two vowels compare by spectrum
    // alone.
    return in / all;
  };
  EXPECT_GT(bandShare("i"), 4.0 * bandShare("u"));
}

TEST(SfxsynthTest, ASilentRecipeIsAnError) {
  // With zero gain there is no peak to scale up to the target.
  EXPECT_THROW(renderText(R"({"seed": 1, "duration": 0.1, "voices": [{"gain": 0}]})"), sfx::RecipeError);
}

// One loop recipe and the expected verdict. The text in "what" also becomes the test's name, with
// spaces as underscores and punctuation dropped, so it must stay unique after that. The 441.7 Hz
// tone makes 110.425 cycles in 0.25 s, so its end and start do not line up by themselves.
struct SeamCase {
  const char* what;
  const char* json;
  bool clickFree;
};

// The row without a crossfade shows the seam check catches a real click.
const SeamCase kSeams[] = {
    {"tone that does not fit the loop, crossfaded",
     R"({"seed": 1, "duration": 0.25, "loop": true, "crossfade": 0.02, "voices": [{"freq": 441.7, "env": {"a": 0, "r": 0}}]})",
     true},
    {"the same tone without a crossfade",
     R"({"seed": 1, "duration": 0.25, "loop": true, "crossfade": 0, "voices": [{"freq": 441.7, "env": {"a": 0, "r": 0}}]})",
     false},
    {"filtered noise bed",
     R"({"seed": 3, "duration": 0.5, "loop": true, "voices": [{"wave": "noise", "color": "brown", "filters": [{"type": "lowpass", "freq": 300}], "env": {"a": 0, "r": 0}}]})",
     true},
    {"sequence whose last note rings past the end",
     R"({"seed": 1, "loop": true, "music": {"tempo": 120, "bars": 1, "instruments": {"k": {"wave": "triangle", "env": {"a": 0.01, "r": 0.5}}},
        "tracks": [{"instrument": "k", "pattern": "r:3 A3:1"}]}})",
     true},
    {"looped echo tail",
     R"({"seed": 1, "duration": 0.5, "loop": true, "voices": [{"start": 0.4, "duration": 0.05, "freq": 300, "env": {"a": 0.005, "r": 0.03}}],
        "effects": [{"type": "echo", "time": 0.13, "feedback": 0.6, "mix": 0.8}]})",
     true},
};

class SfxsynthSeamTest : public testing::TestWithParam<SeamCase> {};

TEST_P(SfxsynthSeamTest, LoopPointIsClickFreeExactlyWhenLooped) {
  const SeamCase& c = GetParam();
  const sfx::Clip clip = renderText(c.json);
  const std::string fault = sfxtest::seamFault(clip.samples);
  // Compared both ways: a click where none is expected fails, and so does a missed click in the
  // row that should have one.
  EXPECT_EQ(fault.empty(), c.clickFree) << c.what << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(Cases, SfxsynthSeamTest, testing::ValuesIn(kSeams),
                         sfxtest::caseName<testing::TestParamInfo<SeamCase>>);

// At 120 beats per minute one four-beat bar lasts 2 s. The note starts after three beats of rest,
// at 1.5 s, and its 0.5 s release runs beyond the end.
TEST(SfxsynthTest, ALoopedSequenceWrapsRingingNotesToTheStart) {
  const std::string music =
      R"("music": {"tempo": 120, "bars": 1, "instruments": {"k": {"wave": "triangle", "env": {"a": 0.01, "r": 0.5}}},
      "tracks": [{"instrument": "k", "pattern": "r:3 A3:1"}]})";
  // Energy of the first 2205 samples, 50 ms at 44100 Hz, which falls within the opening rest; the
  // clip must be at least that long.
  auto headEnergy = [](const sfx::Clip& c) {
    double e = 0;
    for (std::size_t i = 0; i < 2205; ++i) e += double(c.samples[i]) * c.samples[i];
    return e;
  };
  EXPECT_GT(headEnergy(renderText(R"({"seed": 1, "loop": true, )" + music + "}")), 1.0);
  // Without looping nothing is folded back, so the rest stays exactly silent.
  EXPECT_EQ(headEnergy(renderText(R"({"seed": 1, )" + music + "}")), 0.0);
}

}  // namespace
