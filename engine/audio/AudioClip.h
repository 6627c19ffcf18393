#pragma once
// A decoded sound: interleaved signed 16-bit samples, mono or stereo. WAV files keep
// their own sample rate (devices take buffers at any rate, and a long track is not
// resampled at every launch); clips built from raw PCM are at the engine's rate.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;
namespace detail {
AudioClipPtr DecodeWav(std::string name, SDL_RWops* rw, std::string& warning);
}

class AudioClip {
 public:
  static constexpr int kFrequency = 44100;
  // Rates a WAV file may keep; one outside them is converted to kFrequency.
  static constexpr int kMinNativeFrequency = 8000;
  static constexpr int kMaxNativeFrequency = 192000;

  // Decodes a WAV file (any format SDL reads) at its own rate; the clip is named after
  // the file's stem. Returns null and logs a warning when the file cannot be read.
  static AudioClipPtr LoadWav(const std::filesystem::path& path);
  // LoadWav without the log: on failure `warning` holds the line LoadWav would write.
  // Touches nothing shared, so it may run on another thread.
  static AudioClipPtr ReadWav(const std::filesystem::path& path, std::string& warning);
  // The same for a WAV image already in memory.
  static AudioClipPtr LoadWav(std::string name, const void* data, std::size_t size);
  // Raw interleaved 16-bit PCM; converted when the rate or channel count differs
  // from the engine's. Returns null and logs a warning on an impossible layout.
  static AudioClipPtr FromPcm(std::string name, std::span<const std::int16_t> interleaved, int channels, int frequency);

  ~AudioClip();
  // Sample bytes held by every clip alive now.
  static std::size_t LiveBytes();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& GetName() const { return name_; }
  float GetLength() const;  // seconds
  int GetChannels() const { return channels_; }
  int GetFrequency() const { return frequency_; }
  std::size_t GetSampleFrames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
  const std::vector<std::int16_t>& GetSamples() const { return samples_; }  // interleaved
  // Unique for the life of the process; devices key their buffers by it.
  std::uint64_t GetId() const { return id_; }

 private:
  friend AudioClipPtr detail::DecodeWav(std::string name, SDL_RWops* rw, std::string& warning);
  AudioClip(std::string name, int channels, std::vector<std::int16_t> samples, int frequency = kFrequency);

  std::string name_;
  int channels_;
  int frequency_;
  std::vector<std::int16_t> samples_;
  std::uint64_t id_;
};

}  // namespace engine
