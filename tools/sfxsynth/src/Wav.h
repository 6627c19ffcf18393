#pragma once
// 16-bit PCM mono WAV files: what the game's audio layer loads.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace sfx {

struct WavError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Pcm {
  int sampleRate = 44100;
  std::vector<std::int16_t> samples;
};

Pcm toPcm(int sampleRate, const std::vector<float>& samples);  // clamps to [-1, 1] and rounds
std::vector<std::uint8_t> encodeWav(const Pcm& pcm);
// Reads a canonical RIFF/WAVE file; throws WavError unless it is 16-bit PCM mono.
Pcm decodeWav(const std::vector<std::uint8_t>& bytes);

void writeWav(const std::filesystem::path& file, const Pcm& pcm);
Pcm readWav(const std::filesystem::path& file);

}  // namespace sfx
