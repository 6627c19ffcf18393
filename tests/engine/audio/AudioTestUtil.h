#pragma once
// Small helpers shared by the audio tests: clips of a given length, WAV files
// written by hand, and a log listener that keeps warnings.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SimulatedDevice.h"
#include "engine/core/Log.h"
#include "support/LogCapture.h"

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace audiotest {

// A mono clip at the engine rate, `seconds` long, every sample `value`.
inline engine::AudioClipPtr MakeClip(const std::string& name, double seconds, std::int16_t value = 1000) {
  const auto frames = static_cast<std::size_t>(seconds * engine::AudioClip::kFrequency + 0.5);
  std::vector<std::int16_t> samples(frames, value);
  return engine::AudioClip::FromPcm(name, samples, 1, engine::AudioClip::kFrequency);
}

// A canonical PCM WAV image around the raw bytes of its data chunk.
inline std::vector<char> WavImage(int bits, int channels, int rate, const std::vector<char>& data) {
  std::vector<char> out;
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
  const int blockAlign = channels * bits / 8;
  tag("RIFF");
  put(static_cast<std::uint32_t>(36 + data.size()), 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * blockAlign), 4);
  put(static_cast<std::uint32_t>(blockAlign), 2);
  put(static_cast<std::uint32_t>(bits), 2);
  tag("data");
  put(static_cast<std::uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<char>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary directory, removed on destruction.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    path = std::filesystem::temp_directory_path() /
           ("zanshin-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  static int& counter() {
    static int n = 0;
    return n;
  }
};

using zanshin::testing::LogCapture;

}  // namespace audiotest
