/*
 * Checks the levels of rendered sounds: how loudness is measured, how a clip is brought to a
 * target under a peak ceiling, how one-shots end, and that moving a loop's start only rotates it.
 * Clips are rendered from small JSON recipes written in the tests, so the whole path from recipe
 * to samples is involved. Two parameterised suites hold the normalising and ending cases, each
 * with a description that names it in the test output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/tools/sfxsynth/RenderText.h"
#include "tests/tools/sfxsynth/SeamCheck.h"
#include "tools/sfxsynth/src/Level.h"
#include "tools/sfxsynth/src/Recipe.h"
#include "tools/sfxsynth/src/Synth.h"

namespace {

TEST(SfxsynthLevelTest, LoudnessFollowsLevelAndCountsShortClipsAsOneBlock) {
  const sfx::Clip tone = renderText(R"({"seed": 1, "duration": 1.0, "peak": -6, "fadeOut": 0.001,
    "voices": [{"wave": "sine", "freq": 1000, "env": {"a": 0, "r": 0}}]})");
  // A full-scale 1 kHz sine reads -3.01 LUFS; this one is 6 dB down.
  EXPECT_NEAR(sfx::loudness(tone), -9.0, 0.3);
  sfx::Clip half = tone;
  // Loudness is averaged over a 400 ms block even when the clip is shorter. With 100 ms of tone
  // the block holds a quarter of the energy, and 10*log10(1/4) is about -6 dB.
  half.samples.resize(half.samples.size() / 10);  // 100 ms: a quarter of a block
  EXPECT_NEAR(sfx::loudness(half), sfx::loudness(tone) - 6.0, 0.5) << "a short sound is quieter than a long one";
  sfx::Clip silent = tone;
  for (float& x : silent.samples) x = 0;
  // Silence has no energy and its logarithm is not finite, so code that uses a loudness in
  // arithmetic has to allow for that.
  EXPECT_FALSE(std::isfinite(sfx::loudness(silent)));
}

struct Normalising {
  const char* what;
  const char* recipe;
  double target, ceiling;
  bool limited;  // the target needs the limiter
};

class SfxsynthNormaliseTest : public testing::TestWithParam<Normalising> {};

TEST_P(SfxsynthNormaliseTest, ReachesTheTargetUnderTheCeiling) {
  const Normalising& c = GetParam();
  sfx::Clip clip = renderText(c.recipe);
  const sfx::Recipe r = sfx::parseRecipeText(c.recipe);
  // The crest is the distance from loudness up to peak. Plain gain moves both equally and leaves
  // it unchanged, so it tells beforehand whether gain alone can reach the target.
  const double crestBefore = sfx::peakDb(clip) - sfx::loudness(clip);
  sfx::normalise(clip, c.target, c.ceiling, r.loop);
  EXPECT_NEAR(sfx::loudness(clip), c.target, 0.1) << "crest " << crestBefore;
  EXPECT_LE(sfx::peakDb(clip), c.ceiling + 1e-3);
  // After plain gain the peak would sit at target plus crest. With a target of -18 and a ceiling
  // of -1 there is room for a crest of 17 dB; anything above that needs the limiter. This guards
  // the cases themselves: a changed recipe could otherwise stop exercising the limiter unnoticed.
  EXPECT_EQ(crestBefore > c.ceiling - c.target, c.limited) << "the case does not test what it says";
  if (r.loop) {
    EXPECT_EQ(sfxtest::seamFault(clip.samples), "") << "the limiter must not open the seam";
  }
}

// Two cases are solved by gain alone, one upwards and one downwards, and two need the limiter. The
// allowed crests are 17, 23, 19 and 15 dB in order. The last case is a loop, so it also runs the
// seam check.
INSTANTIATE_TEST_SUITE_P(
    Cases, SfxsynthNormaliseTest,
    testing::Values(Normalising{"quiet pad made louder", R"({"seed": 2, "duration": 0.8, "peak": -20,
          "voices": [{"wave": "saw", "freq": 110, "filters": [{"type": "lowpass", "freq": 800}]}]})",
                                -18, -1, false},
                    Normalising{"loud buzz made quieter", R"({"seed": 3, "duration": 0.6,
          "voices": [{"wave": "square", "freq": 300, "drive": 3}]})",
                                -24, -1, false},
                    Normalising{"click limited", R"({"seed": 4, "duration": 0.06,
          "voices": [{"wave": "noise", "duration": 0.004, "env": {"a": 0.0005, "d": 0.003, "s": 0, "r": 0.002}}]})",
                                -20, -1, true},
                    Normalising{"looped hits limited", R"({"seed": 5, "loop": true, "sampleRate": 22050,
          "music": {"tempo": 120, "beatsPerBar": 4, "bars": 1,
            "instruments": {"k": {"wave": "sine", "env": {"a": 0.001, "d": 0.05, "s": 0, "r": 0.05}, "drive": 3}},
            "tracks": [{"instrument": "k", "pattern": "C2:1 r:1 C2:1 r:1"}]}})",
                                -16, -1, true}),
    [](const auto& info) { return sfxtest::caseName(info); });

// The end of a one-shot: a tail still ringing is faded to silence over a stretch, not cut.
struct Ending {
  const char* what;
  const char* recipe;
  double fading;  // seconds before the end where the level is already well down
};

class SfxsynthEndingTest : public testing::TestWithParam<Ending> {};

// Mean level of a window in dB. The tiny addend keeps the logarithm finite: pure silence reads
// -300. The caller must pass a count above zero and a window that lies inside the clip, as nothing
// is checked here.
double rmsDb(const sfx::Clip& c, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += double(c.samples[i]) * c.samples[i];
  return 10.0 * std::log10(sum / double(count) + 1e-30);
}

TEST_P(SfxsynthEndingTest, OneShotsDecayToSilence) {
  const Ending& c = GetParam();
  const sfx::Clip clip = renderText(c.recipe);
  EXPECT_LT(sfx::tailDb(clip) - sfx::peakDb(clip), -50.0) << "the last 10 ms still ring";
  EXPECT_EQ(clip.samples.back(), 0.0f);
  // A hundredth of the sample rate gives windows of 10 ms. The search for the loudest starts at
  // -300, the reading of a silent window.
  const std::size_t win = clip.sampleRate / 100;
  double loudest = -300;
  for (std::size_t i = 0; i + win <= clip.samples.size(); i += win) loudest = std::max(loudest, rmsDb(clip, i, win));
  // The window ends "fading" seconds before the end of the clip. For a 0.4 s clip and 0.11 it
  // covers 0.28 to 0.29 s. The clip must be longer than "fading" plus 10 ms, or the unsigned
  // subtraction wraps round.
  const std::size_t at = clip.samples.size() - static_cast<std::size_t>(c.fading * clip.sampleRate) - win;
  EXPECT_LT(rmsDb(clip, at, win), loudest - 6.0) << "still at full level " << c.fading << " s before the end: a cut";
}

INSTANTIATE_TEST_SUITE_P(Cases, SfxsynthEndingTest,
                         testing::Values(Ending{"reverb cut by the duration", R"({"seed": 1, "duration": 0.5,
          "voices": [{"wave": "noise", "duration": 0.05, "env": {"a": 0.001, "d": 0.05, "s": 0, "r": 0.05}}],
          "effects": [{"type": "reverb", "size": 0.9, "damp": 0.2, "mix": 0.5}]})",
                                                0.05},
                                         Ending{"held tone cut by the duration", R"({"seed": 1, "duration": 0.4,
          "voices": [{"wave": "sine", "freq": 440, "env": {"a": 0.01, "r": 0}}]})",
                                                0.05},
                                         Ending{"fade set by the recipe",
                                                R"({"seed": 1, "duration": 0.4, "fadeOut": 0.2,
          "voices": [{"wave": "sine", "freq": 440, "env": {"a": 0.01, "r": 0}}]})",
                                                0.11}),
                         [](const auto& info) { return sfxtest::caseName(info); });

// At 120 beats a minute 0.5 s is one beat, so the second clip begins on the E4 and ends with the
// C4.
TEST(SfxsynthLevelTest, ALoopStartingLaterIsTheSameCircle) {
  const std::string loop = R"({"seed": 7, "loop": true, "sampleRate": 22050,
    "music": {"tempo": 120, "beatsPerBar": 4, "bars": 1,
      "instruments": {"p": {"wave": "pluck", "env": {"a": 0.001, "r": 0.3}}},
      "tracks": [{"instrument": "p", "pattern": "C4:1 E4:1 G4:1 C5:1"}]}})";
  const sfx::Clip a = renderText(loop);
  std::string later = loop;
  // The new key goes straight after the opening brace, and its trailing comma keeps the JSON
  // valid.
  later.insert(later.find('{') + 1, R"("loopStart": 0.5, )");
  const sfx::Clip b = renderText(later);
  // The comparison indexes both clips by one counter, so unequal lengths must stop the test first.
  ASSERT_EQ(a.samples.size(), b.samples.size());
  // Half the sample rate is 0.5 s, here 11025 samples. Sample i of the later clip should equal
  // sample i + 11025 of the first, wrapping past its end to the beginning.
  const std::size_t shift = a.sampleRate / 2;
  double worst = 0;
  for (std::size_t i = 0; i < a.samples.size(); ++i)
    worst = std::max(worst, std::abs(double(b.samples[i]) - a.samples[(i + shift) % a.samples.size()]));
  EXPECT_LT(worst, 1e-6);
  EXPECT_EQ(sfxtest::seamFault(b.samples), "");
}

}  // namespace
