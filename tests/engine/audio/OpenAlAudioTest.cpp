// The real device. OpenAL fixes its driver list at its first call, so every case
// runs in a fresh child process (a death test of the "threadsafe" style re-runs
// the test binary) with the environment set up for it.
#include "AudioTestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <thread>

using namespace engine;
using audiotest::LogCapture;
using audiotest::MakeClip;
using audiotest::TempDir;

namespace {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

#define CHECK_OR_EXIT(cond, code)                        \
  do {                                                   \
    if (!(cond)) {                                       \
      std::fprintf(stderr, "check failed: %s\n", #cond); \
      return code;                                       \
    }                                                    \
  } while (0)

enum class Expect { Fallback, Either };

// Opens the real device and checks what came of it; the exit code of the child.
int InitRealDevice(Expect expect) {
  LogCapture log;
  Audio::Init(Audio::Mode::Real);
  const bool simulated = Audio::GetDevice()->IsSimulated();
  std::fprintf(stderr, "device '%s', %zu warning(s)\n", std::string(Audio::GetDevice()->GetName()).c_str(),
               log.warnings.size());
  if (simulated) {
    CHECK_OR_EXIT(log.warnings.size() == 1, 2);
    CHECK_OR_EXIT(log.warnings[0].find("simulated") != std::string::npos, 3);
    // The stand-in keeps the simulated rules.
    AudioSource source;
    source.SetClip(MakeClip("check", 1.0));
    source.SetPitch(2);
    source.Play();
    Audio::Update(0.49f);
    CHECK_OR_EXIT(source.IsPlaying(), 4);
    Audio::Update(0.02f);
    CHECK_OR_EXIT(!source.IsPlaying(), 5);
  } else {
    CHECK_OR_EXIT(expect == Expect::Either, 6);
    CHECK_OR_EXIT(log.warnings.empty(), 7);
  }
  Audio::Shutdown();
  return 0;
}

std::vector<std::int16_t> Tone(std::size_t frames) {
  std::vector<std::int16_t> samples(frames);
  for (std::size_t i = 0; i < frames; ++i)
    samples[i] = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 441.0 * static_cast<double>(i) / 44100));
  return samples;
}

bool WaitWhilePlaying(const AudioSource& source) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (source.IsPlaying()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Audio::Update(0.005f);
  }
  return true;
}

// Plays a tone through OpenAL's wave writer and looks for it in the written file.
int PlayThroughWaveWriter(const std::filesystem::path& dir) {
  const auto out = dir / "mix.wav";
  {
    LogCapture log;
    Audio::Init(Audio::Mode::Real);
    CHECK_OR_EXIT(!Audio::GetDevice()->IsSimulated(), 2);
    CHECK_OR_EXIT(log.warnings.empty(), 3);

    // The playing state comes from the AL sources. This one is silent, so the
    // file holds only the tone below. (Sources are paused, never the device:
    // pausing the wave writer spoils its header.)
    AudioSource quiet;
    quiet.SetClip(MakeClip("quiet", 0.5));
    quiet.SetVolume(0);
    quiet.SetLoop(true);
    quiet.Play();
    CHECK_OR_EXIT(quiet.IsPlaying(), 10);
    quiet.Pause();
    CHECK_OR_EXIT(!quiet.IsPlaying(), 11);
    quiet.UnPause();
    CHECK_OR_EXIT(quiet.IsPlaying(), 12);
    Audio::PauseAll(true);
    CHECK_OR_EXIT(quiet.IsPlaying(), 13);
    Audio::PauseAll(false);
    quiet.Stop();
    CHECK_OR_EXIT(!quiet.IsPlaying(), 14);

    const auto tone = Tone(11025);
    AudioSource source;
    source.SetClip(AudioClip::FromPcm("tone", tone, 1, AudioClip::kFrequency));
    source.Play();
    CHECK_OR_EXIT(source.IsPlaying(), 20);
    CHECK_OR_EXIT(WaitWhilePlaying(source), 21);
    Audio::Update(0);
    CHECK_OR_EXIT(Audio::GetActiveVoiceCount() == 0, 22);
    Audio::Shutdown();  // closes the file
  }

  AudioClipPtr mix = AudioClip::LoadWav(out);
  CHECK_OR_EXIT(mix != nullptr, 30);
  CHECK_OR_EXIT(mix->GetChannels() == 1, 31);
  const auto& got = mix->GetSamples();
  const auto tone = Tone(11025);
  std::size_t onset = 0;
  while (onset < got.size() && std::abs(got[onset]) < 500) ++onset;
  CHECK_OR_EXIT(onset + tone.size() < got.size(), 32);
  // The tone starts a few samples before it crosses the threshold: take the
  // best-matching start around the onset.
  double best = 0;
  std::size_t bestStart = onset;
  for (std::size_t start = onset > 40 ? onset - 40 : 0; start <= onset; ++start) {
    double dot = 0, a = 0, b = 0;
    for (std::size_t i = 0; i < tone.size(); ++i) {
      dot += double(got[start + i]) * tone[i];
      a += double(got[start + i]) * got[start + i];
      b += double(tone[i]) * tone[i];
    }
    const double correlation = dot / std::sqrt(a * b);
    if (correlation > best) {
      best = correlation;
      bestStart = start;
    }
  }
  int after = 0;
  for (std::size_t i = bestStart + tone.size() + 64; i < got.size(); ++i)
    after = std::max(after, std::abs(int(got[i])));
  std::fprintf(stderr, "tone found at sample %zu, correlation %.4f, loudest sample after it %d\n", bestStart, best,
               after);
  CHECK_OR_EXIT(best > 0.99, 33);
  CHECK_OR_EXIT(after < 100, 34);  // played once
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}

class OpenAlAudioDeathTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(OpenAlAudioDeathTest, WithoutAnOutputItFallsBackWithOneWarning) {
  struct Case {
    const char* name;
    const char* drivers;  // ALSOFT_DRIVERS for the child; null leaves the machine's default
    Expect expect;
  };
  const Case cases[] = {
      {"no drivers at all", "none", Expect::Fallback},
      {"this machine's default output", nullptr, Expect::Either},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv drivers("ALSOFT_DRIVERS", c.drivers);
    ScopedEnv conf("ALSOFT_CONF", nullptr);
    EXPECT_EXIT(std::exit(InitRealDevice(c.expect)), testing::ExitedWithCode(0), "device '");
  }
}

TEST_F(OpenAlAudioDeathTest, ATonePlayedOnTheRealDeviceReachesTheOutput) {
  TempDir dir;
  const auto conf = dir.path / "alsoft.conf";
  {
    std::ofstream file(conf);
    file << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = 44100\n"
         << "[wave]\nfile = " << (dir.path / "mix.wav").string() << "\n";
  }
  ScopedEnv drivers("ALSOFT_DRIVERS", nullptr);
  ScopedEnv alsoft("ALSOFT_CONF", conf.string().c_str());
  EXPECT_EXIT(std::exit(PlayThroughWaveWriter(dir.path)), testing::ExitedWithCode(0), "tone found");
}

}  // namespace
