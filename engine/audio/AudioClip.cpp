/*
 * Turns WAV files, WAV bytes and raw PCM into clips of signed 16-bit samples, mono or stereo.
 * ReadWav and both LoadWav forms hand an SDL stream to DecodeWav, which checks the chunk sizes,
 * lets SDL decode and passes the result to Convert; FromPcm copies samples that already fit and
 * converts the others. Failures give a null clip and a reason, which ReadWav leaves to its caller
 * while LoadWav and FromPcm log it. Clips add their bytes to a shared count and take them off
 * again when destroyed.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

namespace {

// Atomic, so the total stays right when clips are built on different threads.
std::atomic<std::size_t> g_liveBytes{0};

// Ids start at 1 and are not reused, unlike addresses, so a destroyed clip's id cannot be mistaken
// for that of a newer clip.
std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Converts any SDL sample layout to signed 16-bit at `toFrequency`, keeping mono as
// mono and folding anything wider down to stereo. (SDL's AudioCVT keeps the full
// length; its audio stream drops the resampler's tail on flush.)
bool Convert(SDL_AudioFormat format, int channels, int frequency, const void* data, std::size_t bytes, int& outChannels,
             std::vector<std::int16_t>& out, std::string& error, int toFrequency = AudioClip::kFrequency) {
  outChannels = channels >= 2 ? 2 : 1;
  if (bytes == 0 || !data) {
    error = "it holds no samples";
    return false;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), frequency, AUDIO_S16SYS,
                        static_cast<Uint8>(outChannels), toFrequency) < 0) {
    error = SDL_GetError();
    return false;
  }
  cvt.len = static_cast<int>(bytes);
  // SDL converts in place and the data may grow on the way, so the buffer must hold the input
  // length times len_mult.
  std::vector<Uint8> work(bytes * static_cast<std::size_t>(cvt.len_mult) + 64);
  std::copy_n(static_cast<const Uint8*>(data), bytes, work.data());
  cvt.buf = work.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    return false;
  }
  // When no conversion is needed the copied bytes are already the result. Otherwise len_cvt gives
  // the new size: 1,000 bytes of 8-bit mono at an unchanged rate become 2,000 bytes, which is
  // 1,000 samples.
  const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
  out.resize(converted / sizeof(std::int16_t));
  std::memcpy(out.data(), work.data(), out.size() * sizeof(std::int16_t));
  // Keep whole frames only.
  out.resize(out.size() - out.size() % static_cast<std::size_t>(outChannels));
  return true;
}

}  // namespace

namespace {
// Longer than any sound of ours by far (a minute of stereo at 48 kHz is 11 MB).
constexpr Sint64 kMaxWavBytes = 64 << 20;

// The sizes a WAV file's chunks claim, checked against the file before anything is
// allocated for them: a data chunk larger than what follows it, or than any clip of
// ours, is refused. Leaves `rw` where it was. Empty when the sizes are sound (or the
// file is no RIFF file, which the decoder then refuses itself).
std::string WavSizeProblem(SDL_RWops* rw) {
  const Sint64 start = SDL_RWtell(rw);
  const Sint64 total = SDL_RWsize(rw);
  std::string problem;
  unsigned char head[12];
  if (total > kMaxWavBytes) {
    problem = "larger than " + std::to_string(kMaxWavBytes >> 20) + " MB";
  } else if (total >= 12 && SDL_RWread(rw, head, 1, 12) == 12 && std::memcmp(head, "RIFF", 4) == 0) {
    Sint64 at = 12;
    unsigned char chunk[8];
    // Each pass moves on by at least the 8 header bytes, so the walk ends even when chunks claim a
    // size of 0.
    while (problem.empty() && at + 8 <= total && SDL_RWseek(rw, start + at, RW_SEEK_SET) >= 0 &&
           SDL_RWread(rw, chunk, 1, 8) == 8) {
      // Chunk sizes are little-endian; widening each byte to 64 bits before shifting keeps a size
      // of 2 GB or more from turning negative.
      const Sint64 size = static_cast<Sint64>(chunk[4]) | (static_cast<Sint64>(chunk[5]) << 8) |
                          (static_cast<Sint64>(chunk[6]) << 16) | (static_cast<Sint64>(chunk[7]) << 24);
      if (size > total - at - 8) {
        std::string id(reinterpret_cast<const char*>(chunk), 4);
        // The id comes from the file, so bytes outside printable ASCII are replaced before it
        // enters a log message.
        for (char& c : id)
          if (c < 0x20 || c > 0x7e) c = '?';
        problem = "its \"" + id + "\" chunk claims " + std::to_string(size) + " bytes, more than the file holds";
      }
      // RIFF pads odd chunks to an even length: a chunk of 5 bytes moves the position by 8 + 5 + 1
      // = 14.
      at += 8 + size + (size & 1);
    }
  }
  SDL_RWseek(rw, start, RW_SEEK_SET);
  return problem;
}
}  // namespace

namespace detail {
// Takes over the stream and closes it on success and failure alike. A null stream is reported with
// SDL's own error.
AudioClipPtr DecodeWav(std::string name, SDL_RWops* rw, std::string& warning) {
  if (!rw) {
    warning = "Audio clip '" + name + "' could not be opened: " + SDL_GetError();
    return nullptr;
  }
  if (std::string why = WavSizeProblem(rw); !why.empty()) {
    // Closed by hand because the decoder has not received the stream yet; the 1 passed to
    // SDL_LoadWAV_RW makes SDL close it from there on.
    SDL_RWclose(rw);
    warning = "Audio clip '" + name + "' is refused: " + why;
    return nullptr;
  }
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
    warning = "Audio clip '" + name + "' is not a readable WAV file: " + SDL_GetError();
    return nullptr;
  }
  int channels = 0;
  std::vector<std::int16_t> samples;
  std::string error;
  // A rate within the native range is kept, so Convert does not resample; one outside it is
  // brought to kFrequency.
  const bool native = wav.freq >= AudioClip::kMinNativeFrequency && wav.freq <= AudioClip::kMaxNativeFrequency;
  const int rate = native ? wav.freq : AudioClip::kFrequency;
  bool ok = Convert(wav.format, wav.channels, wav.freq, buffer, length, channels, samples, error, rate);
  // Convert has copied the samples by now, and freeing before the check covers both outcomes.
  SDL_FreeWAV(buffer);
  if (!ok) {
    warning = "Audio clip '" + name + "' could not be converted: " + error;
    return nullptr;
  }
  return AudioClipPtr(new AudioClip(std::move(name), channels, std::move(samples), rate));
}
}  // namespace detail

AudioClip::AudioClip(std::string name, int channels, std::vector<std::int16_t> samples, int frequency)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      samples_(std::move(samples)),
      id_(NextClipId()) {
  // Counts the member, since the parameter has been moved from. The destructor subtracts the same
  // expression, so the sample count must not change during a clip's life.
  g_liveBytes += samples_.size() * sizeof(std::int16_t);
}

AudioClip::~AudioClip() {
  g_liveBytes -= samples_.size() * sizeof(std::int16_t);
  // Audio is for the main thread only, so the last reference to a clip has to be dropped there.
  Audio::OnClipDestroyed(id_);
}

std::size_t AudioClip::LiveBytes() { return g_liveBytes; }

// Divides as double and narrows last: 24,000 frames at 48,000 Hz give 0.5 seconds.
float AudioClip::GetLength() const { return static_cast<float>(static_cast<double>(GetSampleFrames()) / frequency_); }

namespace {
AudioClipPtr Logged(AudioClipPtr clip, const std::string& warning) {
  if (!clip) Log::Warning(warning);
  return clip;
}
}  // namespace

// The clip is named after the file without its extension, so "hit.wav" becomes "hit". Nothing is
// logged here.
AudioClipPtr AudioClip::ReadWav(const std::filesystem::path& path, std::string& warning) {
  return detail::DecodeWav(path.stem().string(), SDL_RWFromFile(path.string().c_str(), "rb"), warning);
}

AudioClipPtr AudioClip::LoadWav(const std::filesystem::path& path) {
  std::string warning;
  AudioClipPtr clip = ReadWav(path, warning);
  return Logged(std::move(clip), warning);
}

AudioClipPtr AudioClip::LoadWav(std::string name, const void* data, std::size_t size) {
  std::string warning;
  // SDL reads the caller's memory without copying it, but the clip owns its decoded samples, so
  // `data` is needed only during this call.
  AudioClipPtr clip = detail::DecodeWav(std::move(name), SDL_RWFromConstMem(data, static_cast<int>(size)), warning);
  return Logged(std::move(clip), warning);
}

AudioClipPtr AudioClip::FromPcm(std::string name, std::span<const std::int16_t> interleaved, int channels,
                                int frequency) {
  // The samples must form whole frames: 7 samples in 2 channels are refused. No samples at all
  // pass and give an empty clip.
  if (channels < 1 || channels > 8 || frequency <= 0 || interleaved.size() % static_cast<std::size_t>(channels) != 0) {
    Log::Warning("Audio clip '" + name + "' has an impossible sample layout (" + std::to_string(channels) +
                 " channels, " + std::to_string(frequency) + " Hz, " + std::to_string(interleaved.size()) +
                 " samples)");
    return nullptr;
  }
  if (channels <= 2 && frequency == kFrequency) {
    return AudioClipPtr(
        new AudioClip(std::move(name), channels, std::vector<std::int16_t>(interleaved.begin(), interleaved.end())));
  }
  int outChannels = 0;
  std::vector<std::int16_t> samples;
  std::string error;
  // No target rate is passed, so PCM is brought to kFrequency, whereas DecodeWav may keep a file's
  // own rate. Empty input skips Convert, which would refuse it.
  if (!interleaved.empty() && !Convert(AUDIO_S16SYS, channels, frequency, interleaved.data(), interleaved.size_bytes(),
                                       outChannels, samples, error)) {
    Log::Warning("Audio clip '" + name + "' could not be converted: " + error);
    return nullptr;
  }
  // Convert did not run, so the channel count is folded here by the same rule.
  if (interleaved.empty()) outChannels = channels >= 2 ? 2 : 1;
  return AudioClipPtr(new AudioClip(std::move(name), outChannels, std::move(samples)));
}

}  // namespace engine
