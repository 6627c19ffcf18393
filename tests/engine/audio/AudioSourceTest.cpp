// Sources, one-shots, pause-all and the listener on the simulated device, where
// time moves only through Audio::Update.
#include "AudioTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>

using namespace engine;
using audiotest::LogCapture;
using audiotest::MakeClip;

namespace {

// Opens a simulated device for each test. Audio owns the device, and the fixture keeps a plain
// pointer to look inside it.
class SimulatedAudio : public ::testing::Test {
 protected:
  void SetUp() override { InitDevice(256); }
  void TearDown() override {
    Audio::Shutdown();
    // A test's observer refers to that test's locals, which are gone by now, so it must not stay
    // installed for the next test.
    Audio::SetObserver(nullptr);
  }
  void InitDevice(int maxVoices) {
    auto owned = std::make_unique<SimulatedDevice>(maxVoices);
    // The pointer has to be taken before the move empties owned. It must not be used after
    // Audio::Shutdown until InitDevice has set it again.
    device = owned.get();
    Audio::Init(std::move(owned));
  }
  // Frames of 10 ms, as a game loop would step.
  static void Run(double seconds) {
    // Rounds instead of truncating, because a quotient such as 0.29 / 0.01 can fall just below a
    // whole number and would lose a frame.
    const int frames = static_cast<int>(std::lround(seconds / 0.01));
    for (int i = 0; i < frames; ++i) Audio::Update(0.01f);
  }
  // Returns copies of the views at this moment, without stopped voices. Call it again after a
  // change, since an earlier result does not follow the device.
  std::vector<SimulatedDevice::VoiceView> VoicesOf(const std::string& clip) const {
    std::vector<SimulatedDevice::VoiceView> out;
    for (const auto& v : device->GetVoices())
      if (v.clip == clip && v.state != VoiceState::Stopped) out.push_back(v);
    return out;
  }

  // Not owned; it is replaced by each InitDevice.
  SimulatedDevice* device = nullptr;
};

TEST_F(SimulatedAudio, APlayLastsTheClipLengthDividedByThePitch) {
  struct Case {
    float pitch;
    double clipSeconds;
    double stillPlayingAt;
    double stoppedAt;
  };
  // A play lasts clip length divided by pitch, and each row checks one frame before and one after
  // the end. At pitch 1.25 a clip of 0.5 s ends at 0.4 s, so it is tested at 0.39 and 0.41.
  const Case cases[] = {
      {1.0f, 1.0, 0.99, 1.01},
      {2.0f, 1.0, 0.49, 0.51},
      {0.5f, 1.0, 1.99, 2.01},
      {1.25f, 0.5, 0.39, 0.41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", clip " << c.clipSeconds << " s");
    AudioSource source;
    source.SetClip(MakeClip("step", c.clipSeconds));
    source.SetPitch(c.pitch);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Run(c.stillPlayingAt);
    EXPECT_TRUE(source.IsPlaying());
    // GetTime is a position in the clip, not time elapsed: after 0.49 s at pitch 2 it reads 0.98.
    EXPECT_NEAR(source.GetTime(), c.stillPlayingAt * c.pitch, 0.001);
    Run(c.stoppedAt - c.stillPlayingAt);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Audio::GetActiveVoiceCount(), 0);
  }
}

TEST_F(SimulatedAudio, ALoopingSourcePlaysUntilStopped) {
  AudioSource music;
  music.SetClip(MakeClip("menuMusic", 1.0));
  music.SetLoop(true);
  music.Play();
  Run(10.25);
  EXPECT_TRUE(music.IsPlaying());
  // Ten full passes of the 1 s clip leave 0.25 s of the eleventh.
  EXPECT_NEAR(music.GetTime(), 0.25, 0.001);
  // Looping can be switched off mid-play: the current pass is the last.
  music.SetLoop(false);
  // 0.25 + 0.74 is 0.99, just inside the last pass, and the next two frames carry it past the end.
  Run(0.74);
  EXPECT_TRUE(music.IsPlaying());
  Run(0.02);
  EXPECT_FALSE(music.IsPlaying());

  music.SetLoop(true);
  music.Play();
  Run(3);
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_TRUE(VoicesOf("menuMusic").empty());
}

// Pause holds the source's clip and its one-shots together, and UnPause resumes both from where
// they stood.
TEST_F(SimulatedAudio, APausedSourceHoldsItsPlace) {
  AudioSource source;
  source.SetClip(MakeClip("ambient", 1.0));
  source.Play();
  source.PlayOneShot(MakeClip("streakUp", 1.0));
  Run(0.5);
  source.Pause();
  EXPECT_TRUE(source.IsPaused());
  EXPECT_FALSE(source.IsPlaying());
  // Ten times the clip length, so a sound that kept running would be long over.
  Run(10);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Audio::GetActiveVoiceCount(), 2);  // paused voices are kept

  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.GetTime(), 0.5, 0.001);
  Run(0.49);
  EXPECT_TRUE(source.IsPlaying());
  Run(0.02);
  EXPECT_FALSE(source.IsPlaying());
  // The one-shot started with the clip and was held with it, so it too has ended after 1.01 s of
  // running time.
  EXPECT_TRUE(VoicesOf("streakUp").empty());
}

// The global pause and a source's own pause are separate states, and a voice runs only when
// neither holds it. IsPlaying turns false for a source's own pause but stays true under the global
// one.
TEST_F(SimulatedAudio, PauseAllFreezesEverySoundAndLaterOnes) {
  AudioSource a, selfPaused, late;
  a.SetClip(MakeClip("a", 1.0));
  selfPaused.SetClip(MakeClip("selfPaused", 1.0));
  late.SetClip(MakeClip("late", 1.0));
  a.Play();
  a.PlayOneShot(MakeClip("shot", 1.0));
  selfPaused.Play();
  Run(0.5);
  selfPaused.Pause();

  Audio::PauseAll(true);
  EXPECT_TRUE(Audio::IsPausedAll());
  // The play is accepted at once but its time stands at 0 until the pause is lifted.
  late.Play();  // waits with the others
  Run(5);
  EXPECT_TRUE(a.IsPlaying());  // held, not ended
  EXPECT_TRUE(late.IsPlaying());
  EXPECT_NEAR(a.GetTime(), 0.5, 0.001);
  EXPECT_NEAR(late.GetTime(), 0.0, 0.001);
  for (const auto& v : device->GetVoices()) EXPECT_EQ(v.state, VoiceState::Paused) << v.clip;

  Audio::PauseAll(false);
  EXPECT_FALSE(selfPaused.IsPlaying());  // its own pause outlasts the global one
  EXPECT_EQ(VoicesOf("selfPaused").at(0).state, VoiceState::Paused);
  // a resumes at 0.5 and stands at 0.99 after this, while late has only now begun from 0. It
  // therefore needs the further 0.5 s below to get past its end.
  Run(0.49);
  EXPECT_TRUE(a.IsPlaying());
  Run(0.02);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(late.IsPlaying());
  Run(0.5);
  EXPECT_FALSE(late.IsPlaying());
}

// Play on a sounding source reuses it from the start and picks up the pitch set since the last
// play.
TEST_F(SimulatedAudio, PlayRestartsFromTheBeginningWithTheCurrentPitch) {
  AudioSource click;
  click.SetClip(MakeClip("buttonClick", 1.0));
  click.SetPitch(1.2f);
  click.Play();
  Run(0.5);
  click.SetPitch(1.0f);
  click.Play();
  EXPECT_NEAR(click.GetTime(), 0.0, 1e-6);
  ASSERT_EQ(VoicesOf("buttonClick").size(), 1u);  // restarted, not doubled
  EXPECT_FLOAT_EQ(VoicesOf("buttonClick")[0].settings.pitch, 1.0f);
  // At pitch 1.2 the first play would last 1 / 1.2, about 0.83 s. By now 1.1 s have passed since
  // it began, so only a restart explains a sound here.
  Run(0.6);
  EXPECT_TRUE(click.IsPlaying());  // the first play would have ended by now
  Run(0.39);
  EXPECT_TRUE(click.IsPlaying());
  Run(0.02);
  EXPECT_FALSE(click.IsPlaying());

  // Play also lifts a pause.
  click.Play();
  click.Pause();
  click.Play();
  EXPECT_TRUE(click.IsPlaying());
  EXPECT_FALSE(click.IsPaused());
}

// The gain of a one-shot is the source's volume times the scale given to PlayOneShot: 0.8 * 0.5 is
// 0.4 here, and 0.25 once the volume falls to 0.5.
TEST_F(SimulatedAudio, OneShotsOverlapWithoutTouchingTheSourceClip) {
  auto slash = MakeClip("swordSlash1", 1.0);
  AudioSource pool;
  pool.SetClip(MakeClip("own", 1.0));
  pool.SetVolume(0.8f);
  pool.PlayOneShot(slash);
  Run(0.3);
  pool.PlayOneShot(slash, 0.5f);
  EXPECT_EQ(pool.GetClip()->GetName(), "own");
  auto voices = VoicesOf("swordSlash1");
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FLOAT_EQ(voices[0].settings.gain, 0.8f);
  EXPECT_FLOAT_EQ(voices[1].settings.gain, 0.4f);
  EXPECT_FALSE(voices[0].settings.loop);

  // The source's volume carries into its one-shots as they play.
  pool.SetVolume(0.5f);
  // Read again because the earlier vector holds copies from before the change.
  voices = VoicesOf("swordSlash1");
  EXPECT_FLOAT_EQ(voices[0].settings.gain, 0.5f);
  EXPECT_FLOAT_EQ(voices[1].settings.gain, 0.25f);

  // The first one-shot is now 1.01 s old and finished, while the second, started 0.3 s later, is
  // at 0.71.
  Run(0.71);
  EXPECT_TRUE(pool.IsPlaying());  // the second one-shot still plays
  EXPECT_EQ(VoicesOf("swordSlash1").size(), 1u);
  Run(0.3);
  EXPECT_FALSE(pool.IsPlaying());

  // Stop ends the clip and every one-shot; a new clip ends only the old clip.
  pool.Play();
  pool.PlayOneShot(slash);
  pool.PlayOneShot(slash);
  // Changing the clip stops the sound of the old one but leaves both one-shots running.
  pool.SetClip(MakeClip("other", 1.0));
  EXPECT_TRUE(VoicesOf("own").empty());
  EXPECT_EQ(VoicesOf("swordSlash1").size(), 2u);
  pool.Stop();
  EXPECT_FALSE(pool.IsPlaying());
  EXPECT_EQ(Audio::GetActiveVoiceCount(), 0);
}

TEST_F(SimulatedAudio, SettingsAreClampedAndReachTheDevice) {
  // Volume is held to 0 to 1. NaN needs a row of its own, because it compares false with both
  // bounds and a plain clamp would let it through.
  const std::tuple<float, float> volumes[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f},
                                              {1.0f, 1.0f},  {1.7f, 1.0f}, {NAN, 0.0f}};
  // Pitch is held to 0 to 10, so a negative pitch stops the clip's progress and does not play it
  // backwards.
  const std::tuple<float, float> pitches[] = {{-1.0f, 0.0f}, {0.75f, 0.75f}, {2.5f, 2.5f}, {50.0f, 10.0f}};
  const std::tuple<int, int> priorities[] = {{-5, 0}, {0, 0}, {128, 128}, {256, 256}, {300, 256}};

  AudioSource source;
  source.SetClip(MakeClip("enemy", 1.0));
  source.SetLoop(true);
  source.Play();
  // Fetches the settings from the device anew at each call, so it shows what has reached the
  // voice. No Audio::Update runs in this test, which means the setters must pass their values on
  // at once.
  auto applied = [&] { return VoicesOf("enemy").at(0).settings; };
  for (auto [in, out] : volumes) {
    source.SetVolume(in);
    EXPECT_FLOAT_EQ(source.GetVolume(), out) << in;
    EXPECT_FLOAT_EQ(applied().gain, out) << in;
  }
  for (auto [in, out] : pitches) {
    source.SetPitch(in);
    EXPECT_FLOAT_EQ(source.GetPitch(), out) << in;
    EXPECT_FLOAT_EQ(applied().pitch, out) << in;
  }
  for (auto [in, out] : priorities) {
    source.SetPriority(in);
    EXPECT_EQ(source.GetPriority(), out) << in;
  }

  // Mute silences the voice but keeps the volume and lets time run.
  source.SetVolume(0.6f);
  source.SetMute(true);
  EXPECT_FLOAT_EQ(source.GetVolume(), 0.6f);
  EXPECT_FLOAT_EQ(applied().gain, 0.0f);
  EXPECT_TRUE(source.IsPlaying());
  source.SetMute(false);
  EXPECT_FLOAT_EQ(applied().gain, 0.6f);

  source.SetSpatial(true);
  source.SetPosition({3, 4, 0});
  source.SetDistanceRange(2, 1);  // a max below the min is raised to it
  EXPECT_TRUE(applied().spatial);
  EXPECT_EQ(applied().position, glm::vec3(3, 4, 0));
  EXPECT_FLOAT_EQ(applied().minDistance, 2);
  EXPECT_FLOAT_EQ(applied().maxDistance, 2);
}

// The master volume is clamped to 0 to 1 and goes to the device as listener gain, separate from
// the gain of each voice.
TEST_F(SimulatedAudio, MasterVolumeIsTheListenerGain) {
  const std::tuple<float, float> cases[] = {{0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-2.0f, 0.0f}, {4.0f, 1.0f}};
  for (auto [in, out] : cases) {
    Audio::SetMasterVolume(in);
    EXPECT_FLOAT_EQ(Audio::GetMasterVolume(), out) << in;
    EXPECT_FLOAT_EQ(device->GetListenerGain(), out) << in;
  }
  Audio::SetListenerPosition({1, 2, -10});
  EXPECT_EQ(device->GetListenerPosition(), glm::vec3(1, 2, -10));

  // Set before the device exists, it is applied when the device opens.
  Audio::Shutdown();
  EXPECT_FLOAT_EQ(Audio::GetMasterVolume(), 1.0f);
  // No device is open at this point, so Audio has to keep the value itself and hand it over in
  // Init.
  Audio::SetMasterVolume(0.4f);
  InitDevice(256);
  EXPECT_FLOAT_EQ(device->GetListenerGain(), 0.4f);
}

// The caller holds no source, so Audio keeps a temporary one and drops it when the clip ends, here
// after 0.5 s.
TEST_F(SimulatedAudio, PlayClipAtPointFreesItsSourceWhenDone) {
  std::vector<AudioEvent> events;
  Audio::SetObserver([&](const AudioEvent& e) { events.push_back(e); });
  Audio::PlayClipAtPoint(MakeClip("citizenDeath", 0.5), {7, -2, 0}, 0.3f);
  EXPECT_EQ(Audio::GetTemporarySourceCount(), 1);
  auto voices = VoicesOf("citizenDeath");
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_TRUE(voices[0].settings.spatial);
  EXPECT_EQ(voices[0].settings.position, glm::vec3(7, -2, 0));
  EXPECT_FLOAT_EQ(voices[0].settings.gain, 0.3f);
  // One request gives one event. The temporary source must not report a Play of its own on top.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].op, AudioOp::ClipAtPoint);
  EXPECT_EQ(events[0].clip, "citizenDeath");

  Run(0.49);
  EXPECT_EQ(Audio::GetTemporarySourceCount(), 1);
  Run(0.02);
  EXPECT_EQ(Audio::GetTemporarySourceCount(), 0);
  EXPECT_EQ(Audio::GetActiveVoiceCount(), 0);

  LogCapture log;
  // Without a clip there is nothing to keep: no temporary source is made, and one warning is
  // logged.
  Audio::PlayClipAtPoint(nullptr, {}, 1);
  EXPECT_EQ(Audio::GetTemporarySourceCount(), 0);
  EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(SimulatedAudio, VoicesAreBorrowedOnlyWhileSomethingPlays) {
  // More sources than the 256 voices of the device, which is fine as long as a source takes a
  // voice only when it plays.
  std::vector<std::unique_ptr<AudioSource>> idle(300);
  for (auto& s : idle) s = std::make_unique<AudioSource>();
  EXPECT_EQ(device->GetCreatedVoiceCount(), 0);

  auto blip = MakeClip("blip", 0.1);
  for (auto& s : idle) {
    s->SetClip(blip);
    s->Play();
    // Lets the 0.1 s clip run out before the next source starts, so the voice is free to be lent
    // again.
    Run(0.11);
  }
  EXPECT_EQ(device->GetCreatedVoiceCount(), 1);  // one voice, lent in turn

  for (int i = 0; i < 3; ++i) idle[static_cast<std::size_t>(i)]->Play();
  EXPECT_EQ(device->GetCreatedVoiceCount(), 3);
  // Only the smart pointers move within the vector. The remaining sources keep their addresses,
  // and the two still playing are not disturbed.
  idle.erase(idle.begin());  // a destroyed source gives its voice back
  EXPECT_EQ(Audio::GetActiveVoiceCount(), 2);
  EXPECT_EQ(VoicesOf("blip").size(), 2u);
}

// A lower priority number is more important. When no voice is free, a new sound may take one only
// from a sound with a higher number than its own.
TEST_F(SimulatedAudio, OutOfVoicesTheLeastImportantSoundGivesWay) {
  Audio::Shutdown();
  // Two voices are few enough for five sources to compete.
  InitDevice(2);
  auto clip = MakeClip("loop", 1.0);
  AudioSource low1, low2, important, middle, another;
  for (auto [source, priority] :
       {std::pair{&low1, 200}, {&low2, 200}, {&important, 10}, {&middle, 100}, {&another, 200}}) {
    source->SetClip(clip);
    source->SetLoop(true);
    source->SetPriority(priority);
  }
  low1.Play();
  low2.Play();

  LogCapture log;
  important.Play();  // takes the oldest of the least important
  EXPECT_FALSE(low1.IsPlaying());
  EXPECT_TRUE(low2.IsPlaying());
  EXPECT_TRUE(important.IsPlaying());
  // The voices now hold priorities 200 and 10, so a sound of 100 can displace only low2.
  middle.Play();
  EXPECT_FALSE(low2.IsPlaying());
  EXPECT_TRUE(middle.IsPlaying());
  EXPECT_TRUE(log.warnings.empty());

  // The voices hold 10 and 100 now, and 200 outranks neither. One-shots follow the same rule, as
  // the second warning below shows.
  another.Play();  // nothing it outranks: skipped with a warning
  EXPECT_FALSE(another.IsPlaying());
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_NE(log.warnings[0].find("loop"), std::string::npos);
  another.PlayOneShot(clip);
  EXPECT_FALSE(another.IsPlaying());
  EXPECT_TRUE(important.IsPlaying());
  EXPECT_TRUE(middle.IsPlaying());
  EXPECT_EQ(log.warnings.size(), 2u);

  // A voice given back by a stopped sound serves the next request.
  middle.Stop();
  another.Play();
  EXPECT_TRUE(another.IsPlaying());
}

// A source may be created before a device is open and may outlive it. Its calls then do nothing
// audible, but settings such as the volume are kept and apply to a later play.
TEST_F(SimulatedAudio, SourcesOutsideTheDeviceLifetimePlayNothingAndDoNotFail) {
  Audio::Shutdown();
  auto clip = MakeClip("early", 1.0);
  AudioSource early;
  early.SetClip(clip);
  early.Play();
  early.PlayOneShot(clip);
  early.Pause();
  early.UnPause();
  early.SetTime(0.5f);
  early.SetVolume(0.5f);
  Audio::PauseAll(true);
  Audio::PauseAll(false);
  Audio::PlayClipAtPoint(clip, {}, 1);
  Audio::Update(0.1f);
  EXPECT_FALSE(early.IsPlaying());
  EXPECT_FLOAT_EQ(early.GetTime(), 0.0f);
  EXPECT_EQ(Audio::GetTemporarySourceCount(), 0);

  InitDevice(256);
  early.Play();
  EXPECT_TRUE(early.IsPlaying());
  // The volume was set while no device was open.
  EXPECT_FLOAT_EQ(VoicesOf("early").at(0).settings.gain, 0.5f);

  Audio::Shutdown();  // while it plays
  EXPECT_FALSE(early.IsPlaying());
  // The voice went away with the old device, so Stop must cope with having none to release.
  early.Stop();
  InitDevice(256);
  // The new device starts without voices in use, and the source must ask for one again with Play.
  EXPECT_EQ(Audio::GetActiveVoiceCount(), 0);
  early.Play();
  EXPECT_EQ(VoicesOf("early").size(), 1u);
}

TEST_F(SimulatedAudio, SetTimeSeeksTheSourceClip) {
  AudioSource source;
  source.SetClip(MakeClip("sprinting", 1.0));
  // The seek is dropped, not remembered, so the play that follows starts at 0.
  source.SetTime(0.5f);  // not playing: nothing to seek
  source.Play();
  EXPECT_FLOAT_EQ(source.GetTime(), 0.0f);
  source.SetTime(0.8f);
  EXPECT_NEAR(source.GetTime(), 0.8, 1e-6);
  // 0.8 + 0.19 is 0.99, so the clip ends within the next two frames.
  Run(0.19);
  EXPECT_TRUE(source.IsPlaying());
  Run(0.02);
  EXPECT_FALSE(source.IsPlaying());
}

// Checks the exact sequence of reported requests. Setters report nothing, a one-shot carries its
// source's pitch, and Stop gives a single event under the source's own clip although a one-shot
// ends with it.
TEST_F(SimulatedAudio, TheObserverHearsEveryRequest) {
  std::vector<std::tuple<AudioOp, std::string, float>> events;
  // The clip name is copied into a string, so the record does not depend on the event after the
  // callback returns.
  Audio::SetObserver([&](const AudioEvent& e) { events.emplace_back(e.op, std::string(e.clip), e.pitch); });
  AudioSource source;
  source.SetClip(MakeClip("attack1", 1.0));
  source.SetPitch(1.5f);
  source.Play();
  source.PlayOneShot(MakeClip("perfectSlash2", 1.0));
  source.Stop();
  Audio::PlayClipAtPoint(MakeClip("dodged", 1.0), {}, 1);
  AudioSource empty;
  LogCapture log;
  empty.Play();  // no clip: still reported, and warned about
  const std::vector<std::tuple<AudioOp, std::string, float>> expected = {
      {AudioOp::Play, "attack1", 1.5f}, {AudioOp::OneShot, "perfectSlash2", 1.5f},
      {AudioOp::Stop, "attack1", 1.5f}, {AudioOp::ClipAtPoint, "dodged", 1.0f},
      {AudioOp::Play, "", 1.0f},
  };
  EXPECT_EQ(events, expected);
  EXPECT_EQ(log.warnings.size(), 1u);
}

}  // namespace
