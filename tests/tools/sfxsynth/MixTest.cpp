/*
 * Renders each entry of the authored bank once, before the first test, and keeps the clips so that
 * the tests measure the same audio without rendering again. Loudness and peak are held against the
 * bank's own settings; the ends of one-shots, the two sides of a loop point and pairs of footsteps
 * are held against fixed limits. The tests only read the shared data, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/sfxsynth/src/Bank.h"
#include "tools/sfxsynth/src/Level.h"

// The game's mix as the build makes it: every sound of a category equally loud before its
// own volume, every one-shot dying away, no loop marking its seam, footsteps that differ.
namespace {

struct Rendered {
  sfx::BankEntry entry;
  sfx::Clip clip;
};

class SfxsynthMixTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    bank_ = new sfx::Bank(sfx::loadBank(SFXSYNTH_SOURCE_BANK));
    sounds_ = new std::vector<Rendered>;
    for (const auto& e : bank_->sounds) sounds_->push_back({e, sfx::renderEntry(*bank_, e)});
  }
  static void TearDownTestSuite() {
    delete sounds_;
    delete bank_;
  }
  static sfx::Bank* bank_;
  static std::vector<Rendered>* sounds_;
};
sfx::Bank* SfxsynthMixTest::bank_ = nullptr;
std::vector<Rendered>* SfxsynthMixTest::sounds_ = nullptr;

// The stretch must lie inside `s` and `count` must be above zero; silence reads -300 dB.
double rmsDb(const std::vector<float>& s, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
  return 10.0 * std::log10(sum / double(count) + 1e-30);
}

// The largest normalised cross-correlation within +-`lag` samples: near 1 for two takes
// of one sound, low for sounds that merely share a kind.
double similarity(const std::vector<float>& a, const std::vector<float>& b, int lag) {
  // Energies of the whole clips, not of the overlap, so a shift that leaves few samples in common
  // cannot score high by chance. Both clips need some energy, as the root of the product is the
  // divisor.
  double ea = 0, eb = 0;
  for (float x : a) ea += double(x) * x;
  for (float x : b) eb += double(x) * x;
  double best = 0;
  for (int l = -lag; l <= lag; ++l) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Signed, so a negative shift gives an index below zero that is skipped instead of wrapping
      // to a huge one.
      const auto j = static_cast<std::ptrdiff_t>(i) + l;
      if (j >= 0 && j < static_cast<std::ptrdiff_t>(b.size())) sum += double(a[i]) * b[static_cast<std::size_t>(j)];
    }
    // The absolute value makes an inverted copy count as the same sound.
    best = std::max(best, std::abs(sum) / std::sqrt(ea * eb));
  }
  return best;
}

TEST_F(SfxsynthMixTest, EverySoundSitsAtItsCategorysLoudness) {
  ASSERT_EQ(bank_->loudness.size(), 3u) << "the bank sets a loudness per category";
  for (const Rendered& r : *sounds_) {
    const double target = bank_->loudness.at(r.entry.type);
    EXPECT_NEAR(sfx::loudness(r.clip), target, 0.5) << r.entry.name << " (" << r.entry.type << ")";
    EXPECT_LE(sfx::peakDb(r.clip), bank_->ceilingDb + 0.01) << r.entry.name;
  }
}

TEST_F(SfxsynthMixTest, EveryOneShotDiesAway) {
  for (const Rendered& r : *sounds_) {
    if (r.entry.loop) continue;
    EXPECT_LT(sfx::tailDb(r.clip) - sfx::peakDb(r.clip), -50.0) << r.entry.name << " is cut off while it still rings";
  }
}

TEST_F(SfxsynthMixTest, NoLoopAccentsItsSeam) {
  for (const Rendered& r : *sounds_) {
    if (!r.entry.loop) continue;
    const std::vector<float>& s = r.clip.samples;
    const std::size_t win = static_cast<std::size_t>(r.clip.sampleRate) / 10;
    // More than 0.4 s of sound keeps the two measured windows well apart.
    ASSERT_GT(s.size(), 4 * win) << r.entry.name;
    // These windows are neighbours when the loop repeats. A positive step means the start is
    // louder; both directions count.
    const double step = rmsDb(s, 0, win) - rmsDb(s, s.size() - win, win);
    EXPECT_LT(std::abs(step), 3.0) << r.entry.name << ": the 100 ms after the loop point differ by " << step
                                   << " dB from the 100 ms before it, so every pass is heard starting";
  }
}

TEST_F(SfxsynthMixTest, FootstepsAreDistinct) {
  std::vector<const Rendered*> steps;
  for (const Rendered& r : *sounds_)
    if (r.entry.name.rfind("grassStep", 0) == 0) steps.push_back(&r);
  // Without this, renamed footsteps would leave no pairs and the test would pass having compared
  // nothing.
  ASSERT_GE(steps.size(), 6u);
  for (std::size_t i = 0; i < steps.size(); ++i)
    for (std::size_t j = i + 1; j < steps.size(); ++j) {
      // Shifts up to 3 ms either way, 132 samples at 44100 Hz, so takes that start slightly apart
      // still line up.
      const int lag = steps[i]->clip.sampleRate * 3 / 1000;
      EXPECT_LT(similarity(steps[i]->clip.samples, steps[j]->clip.samples, lag), 0.4)
          << steps[i]->entry.name << " and " << steps[j]->entry.name << " sound like one step";
    }
}

}  // namespace
