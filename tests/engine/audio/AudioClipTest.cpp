/*
 * Builds WAV images with constant levels, loads them through AudioClip from disk and from memory,
 * and compares name, layout, length and samples with what went in. Damaged files and impossible
 * PCM layouts must give a null clip and one warning. Each LogCapture is created before the call it
 * watches, and files live in a TempDir that goes away with the test.
 */
#include "AudioTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>

#include <cstdlib>

using namespace engine;
using audiotest::LogCapture;
using audiotest::TempDir;
using audiotest::WavImage;

namespace {

// ConstantData writes 8-bit samples when bits is 8 and 16-bit samples for any other value.
struct WavCase {
  int bits;
  int channels;
  int rate;
  double seconds;
};

// Left channel at +1/2 of full scale, right at -1/4: both exact in 8 bits.
constexpr int kLeft = 16384;
constexpr int kRight = -8192;

std::vector<char> ConstantData(const WavCase& c) {
  // Truncated to whole frames: 0.5 s at 22050 Hz gives 11025.
  const auto frames = static_cast<std::size_t>(c.seconds * c.rate);
  std::vector<char> data;
  // Samples are interleaved, one per channel within each frame.
  for (std::size_t f = 0; f < frames; ++f) {
    for (int ch = 0; ch < c.channels; ++ch) {
      const int value = ch == 0 ? kLeft : kRight;
      if (c.bits == 8) {
        // 8-bit WAV samples are unsigned around 128, so the left level becomes 128 + 64 = 192 and
        // the right 128 - 32 = 96.
        data.push_back(static_cast<char>(128 + value / 256));
      } else {
        // Low byte first, as WAV requires: 16384 is stored as 00 40 and -8192 as 00 E0.
        data.push_back(static_cast<char>(value & 0xFF));
        data.push_back(static_cast<char>((value >> 8) & 0xFF));
      }
    }
  }
  return data;
}

// Serves as both file stem and expected clip name, so it must differ between cases, as in
// tone_16bit_2ch_48000.
std::string CaseName(const WavCase& c) {
  return "tone_" + std::to_string(c.bits) + "bit_" + std::to_string(c.channels) + "ch_" + std::to_string(c.rate);
}

}  // namespace

TEST(AudioClip, LoadsWavFilesOfEveryLayoutAtTheirOwnRate) {
  const WavCase cases[] = {
      {8, 1, 22050, 0.5}, {16, 1, 44100, 0.25}, {16, 2, 48000, 0.3}, {8, 2, 11025, 1.0}, {16, 2, 44100, 0.1},
  };
  TempDir dir;
  for (const WavCase& c : cases) {
    SCOPED_TRACE(CaseName(c));
    const auto path = dir.path / (CaseName(c) + ".wav");
    audiotest::WriteFile(path, WavImage(c.bits, c.channels, c.rate, ConstantData(c)));

    LogCapture log;
    AudioClipPtr clip = AudioClip::LoadWav(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(log.warnings.empty());
    EXPECT_EQ(clip->GetName(), CaseName(c));
    EXPECT_EQ(clip->GetChannels(), c.channels);
    EXPECT_EQ(clip->GetFrequency(), c.rate);
    EXPECT_NEAR(clip->GetLength(), c.seconds, 0.002);
    // Asserted because the indexing below relies on whole interleaved frames.
    ASSERT_EQ(clip->GetSamples().size(), clip->GetSampleFrames() * static_cast<std::size_t>(c.channels));

    // Away from the edges, where a resampler rings, the levels come through.
    const std::size_t mid = clip->GetSampleFrames() / 2 * static_cast<std::size_t>(c.channels);
    // The frame count is halved before the channel factor is applied, so mid lands on a left
    // sample. With 14400 stereo frames it is 14400, and the right sample follows at 14401.
    EXPECT_NEAR(clip->GetSamples()[mid], kLeft, 200);
    if (c.channels == 2) {
      EXPECT_NEAR(clip->GetSamples()[mid + 1], kRight, 200);
    }
    if (c.bits == 16) {  // nothing to resample or requantise: every sample as stored
      for (std::size_t i = 0; i < clip->GetSamples().size(); ++i) {
        // An assert, so one wrong clip stops at its first bad sample instead of reporting
        // thousands.
        ASSERT_EQ(clip->GetSamples()[i], i % static_cast<std::size_t>(c.channels) == 0 ? kLeft : kRight) << i;
      }
    }
  }
}

TEST(AudioClip, LoadsAWavImageFromMemory) {
  const WavCase c{16, 1, 44100, 0.2};
  const auto image = WavImage(c.bits, c.channels, c.rate, ConstantData(c));
  // There is no path to take a name from here, so the caller passes it.
  AudioClipPtr clip = AudioClip::LoadWav("buttonClick", image.data(), image.size());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->GetName(), "buttonClick");
  // 0.2 s at 44100 Hz.
  EXPECT_EQ(clip->GetSampleFrames(), 8820u);
}

TEST(AudioClip, RejectsBadFilesWithOneWarning) {
  struct BadCase {
    const char* name;
    std::vector<char> bytes;
    bool write;
  };
  auto mp3 = WavImage(16, 1, 44100, std::vector<char>(200, 1));
  // Twelve bytes of RIFF header, then the "fmt " tag and its size at four bytes each, put the low
  // byte of the format tag at offset 20.
  mp3[20] = 0x55;  // format tag of an encoding SDL does not decode
  const std::string text = "this is not a sound at all, just some words";
  // A data chunk that claims 4 GiB (the decoder would ask for it per clip).
  auto bomb = WavImage(16, 1, 44100, std::vector<char>(200, 1));
  // The bound keeps both the tag and the four size bytes after it inside the image. The payload is
  // all ones, so only the real chunk header matches.
  for (std::size_t at = 12; at + 8 <= bomb.size(); ++at)
    if (std::memcmp(&bomb[at], "data", 4) == 0) std::memset(&bomb[at + 4], 0xff, 4);
  // The truncated case stops after 20 bytes, just before the format fields, and the missing case
  // never writes its file.
  std::vector<BadCase> cases = {
      {"dataSizeBomb", bomb, true},
      {"garbage", std::vector<char>(text.begin(), text.end()), true},
      {"truncated", std::vector<char>(mp3.begin(), mp3.begin() + 20), true},
      {"empty", {}, true},
      {"headerOnly", WavImage(16, 1, 44100, {}), true},
      {"unknownEncoding", mp3, true},
      {"missing", {}, false},
  };
  TempDir dir;
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = dir.path / (std::string(c.name) + ".wav");
    if (c.write) audiotest::WriteFile(path, c.bytes);
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav(path), nullptr);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(c.name), std::string::npos) << log.warnings[0];
    // Wrapped in std::string because comparing two char pointers would compare addresses.
    if (std::string(c.name) == "dataSizeBomb") {
      EXPECT_NE(log.warnings[0].find("more than the file holds"), std::string::npos) << "refused before allocating";
    }
    // The quiet form, for worker threads, hands back the same line instead of logging it.
    std::string warning;
    EXPECT_EQ(AudioClip::ReadWav(path, warning), nullptr);
    EXPECT_EQ(warning, log.warnings[0]);
    // Still one, so ReadWav added nothing to the log.
    EXPECT_EQ(log.warnings.size(), 1u);
  }
}

TEST(AudioClip, FromPcmKeepsEngineRateSamplesAndConvertsOthers) {
  std::vector<std::int16_t> ramp(441 * 2);
  // The unsigned arithmetic wraps for small i, and the cast brings it back to a signed value. The
  // ramp runs from -9000 to 23597, inside the 16-bit range.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<std::int16_t>(i * 37 - 9000);
  AudioClipPtr exact = AudioClip::FromPcm("ramp", ramp, 2, AudioClip::kFrequency);
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->GetSamples(), ramp);
  EXPECT_EQ(exact->GetSampleFrames(), 441u);
  // 441 stereo frames at 44100 Hz last 0.01 s.
  EXPECT_NEAR(exact->GetLength(), 0.01, 1e-6);

  std::vector<std::int16_t> slow(22050, 5000);
  AudioClipPtr converted = AudioClip::FromPcm("slow", slow, 1, 22050);
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->GetChannels(), 1);
  EXPECT_NEAR(converted->GetLength(), 1.0, 0.002);
  // Sampled in the middle, away from the edges where resampling disturbs a constant level.
  EXPECT_NEAR(converted->GetSamples()[converted->GetSampleFrames() / 2], 5000, 50);

  EXPECT_NE(exact->GetId(), converted->GetId());
}

TEST(AudioClip, FromPcmRejectsImpossibleLayouts) {
  struct Layout {
    const char* name;
    std::size_t samples;
    int channels;
    int frequency;
  };
  // Each row breaks one thing: eleven samples over two channels, for example, would be five and a
  // half frames.
  const Layout cases[] = {
      {"noChannels", 10, 0, 44100},
      {"halfFrame", 11, 2, 44100},
      {"noRate", 10, 1, 0},
      {"negativeRate", 10, 1, -5},
  };
  for (const Layout& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::int16_t> samples(c.samples, 1);
    LogCapture log;
    EXPECT_EQ(AudioClip::FromPcm(c.name, samples, c.channels, c.frequency), nullptr);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(c.name), std::string::npos);
  }
}
