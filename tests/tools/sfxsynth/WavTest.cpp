/*
 * Encodes small PCM clips in memory and checks the WAV header field by field, the way back through
 * decodeWav, the conversion from float and the refusal of damaged headers. The u32 and u16 helpers
 * read the bytes without the decoder, so a mistake shared by encoder and decoder still shows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/sfxsynth/src/Wav.h"

namespace {

// Reads little-endian. The top byte is widened to unsigned first, because shifting a set high bit
// into an int's sign would be trouble. The caller must make sure that at + 3 is inside the buffer.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) { return std::uint16_t(b[at] | b[at + 1] << 8); }

TEST(SfxsynthWavTest, HeaderIsCanonicalMono16BitPcm) {
  const sfx::Pcm pcm{22050, {0, 1000, -1000, 32767, -32768}};
  const auto b = sfx::encodeWav(pcm);
  // Five samples of two bytes follow the 44-byte header. This is an ASSERT because the reads below
  // index without bounds checks.
  ASSERT_EQ(b.size(), 44u + 10u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(u32(b, 4), b.size() - 8);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u32(b, 16), 16u);
  EXPECT_EQ(u16(b, 20), 1);  // PCM
  EXPECT_EQ(u16(b, 22), 1);  // mono
  EXPECT_EQ(u32(b, 24), 22050u);
  EXPECT_EQ(u32(b, 28), 44100u);  // bytes per second
  EXPECT_EQ(u16(b, 32), 2);
  EXPECT_EQ(u16(b, 34), 16);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(u32(b, 40), 10u);
  EXPECT_EQ(u16(b, 44 + 6), 32767);
  EXPECT_EQ(u16(b, 44 + 8), 0x8000);

  const sfx::Pcm back = sfx::decodeWav(b);
  EXPECT_EQ(back.sampleRate, 22050);
  EXPECT_EQ(back.samples, pcm.samples);
}

// The expected values fit a scale of 32767: 0.5 gives 16383.5, which rounds away from zero to
// 16384, and -2.0 is clamped to -1 and gives -32767, not -32768.
TEST(SfxsynthWavTest, FloatSamplesAreClampedAndRounded) {
  const sfx::Pcm pcm = sfx::toPcm(44100, {0.0f, 0.5f, -0.5f, 1.5f, -2.0f});
  EXPECT_EQ(pcm.samples, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767}));
}

struct Corruption {
  const char* what;
  std::function<void(std::vector<std::uint8_t>&)> apply;
};

TEST(SfxsynthWavTest, DamagedHeadersAreRejected) {
  const Corruption cases[] = {
      {"not RIFF", [](auto& b) { b[0] = 'X'; }},
      {"RIFF size wrong", [](auto& b) { b[4] += 2; }},
      {"not PCM", [](auto& b) { b[20] = 3; }},
      {"stereo", [](auto& b) { b[22] = 2; }},
      {"8-bit", [](auto& b) { b[34] = 8; }},
      {"byte rate wrong", [](auto& b) { b[28] += 1; }},
      {"data runs past the end", [](auto& b) { b[40] += 4; }},
      {"truncated", [](auto& b) { b.resize(10); }},
  };
  for (const auto& c : cases) {
    // Each case damages a fresh, valid 50-byte file, so a rejection can come only from that one
    // change.
    auto b = sfx::encodeWav(sfx::Pcm{44100, {1, 2, 3}});
    c.apply(b);
    EXPECT_THROW(sfx::decodeWav(b), sfx::WavError) << c.what;
  }
}

}  // namespace
