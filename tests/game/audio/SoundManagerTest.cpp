// The sound manager on the simulated device: named sources, categories and their
// stored factors, the one-shot pool, fades on game time and the first-wins rule.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SimulatedDevice.h"
#include "engine/core/Time.h"
#include "game/audio/SoundManager.h"
#include "game/shared/GameStatics.h"
#include "game/util/Manager.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

using Type = Sound::SoundType;

// Fills the clip with kFrequency equal samples per second, so it lasts `seconds` when played at
// pitch 1. The name given here is the one PlayingVoices looks for on the device.
engine::AudioClipPtr Clip(const std::string& name, double seconds = 1.0) {
  std::vector<std::int16_t> samples(static_cast<size_t>(seconds * engine::AudioClip::kFrequency), 1000);
  return engine::AudioClip::FromPcm(name, samples, 1, engine::AudioClip::kFrequency);
}

// The clip takes the sound's own name, so a name counts voices on the device as well as finding
// the sound in the manager. A test that needs to tell two sounds of one name apart has to swap the
// clip afterwards.
Sound MakeSound(const std::string& name, Type type, float volume, double seconds = 1.0) {
  Sound s;
  s.name = name;
  s.clip = Clip(name, seconds);
  s.soundType = type;
  s.volume = volume;
  return s;
}

// Runs a SoundManager against a simulated device, so a test can look at both the sources the
// manager holds and the voices the device really plays. Every test builds its own manager through
// Make or MakeMixed, since the contents of the bank and the pool size differ.
class SoundManagerTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<engine::SimulatedDevice>();
    // The raw pointer is taken before the move, which leaves `owned` empty. Audio owns the device
    // from then on, so `device` may be used only until Shutdown.
    device = owned.get();
    engine::Audio::Init(std::move(owned));
    engine.AddSystem(&audio);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the audio system leaves the engine while the device
    // still exists.
    engine.RemoveSystem(&audio);
    engine::Audio::Shutdown();
  }

  SoundManager* Make(std::vector<Sound> sounds, size_t pool = 16) {
    // The scope holds back the component's start-up work until the function returns. The bank and
    // the pool are assigned after AddComponent, and the manager must find them filled in when it
    // creates its sources.
    engine::Engine::BuildScope scope(engine);
    auto* sm = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
    sm->sounds = std::move(sounds);
    // The pool starts as `pool` empty slots, and the manager puts a source into each of them on
    // creation. A size of 0 is allowed and leaves no room for one-shots.
    sm->sources.assign(pool, nullptr);
    return sm;
  }
  // A small bank with one sound of every category.
  SoundManager* MakeMixed() {
    // The four volumes all differ, so a factor applied to the wrong category shows up as a wrong
    // number. Type::Null belongs to none of the three lists.
    return Make({MakeSound("buttonClick", Type::SFX, 0.8f), MakeSound("jumpVoice", Type::VOICE, 0.6f),
                 MakeSound("menuMusic", Type::MUSIC, 0.5f), MakeSound("odd", Type::Null, 0.7f)});
  }
  // The result of FindSound is used unchecked, so the name must be in the bank.
  float Volume(SoundManager* sm, const std::string& name) { return sm->FindSound(name)->source->GetVolume(); }
  // Asks the device rather than the sources, which is how a doubled or a dropped sound becomes
  // visible. Voices in another state than Playing are not counted.
  int PlayingVoices(const std::string& clip) const {
    int n = 0;
    for (const auto& v : device->GetVoices())
      if (v.clip == clip && v.state == engine::VoiceState::Playing) ++n;
    return n;
  }

  engine::SimulatedDevice* device = nullptr;
  engine::AudioSystem audio;
};

TEST_F(SoundManagerTest, CreationSetsTheMasterVolumeAndFilesEachSoundByCategory) {
  // Set to a value other than the expected 0.25, so that only the manager's creation can have
  // brought it there.
  engine::Audio::SetMasterVolume(1.0f);
  SoundManager* sm = MakeMixed();
  EXPECT_EQ(Manager<SoundManager>(), sm);
  EXPECT_FLOAT_EQ(engine::Audio::GetMasterVolume(), 0.25f);
  EXPECT_TRUE(sm->gameObject().surviveSceneLoads());
  ASSERT_EQ(sm->sfxList.size(), 1u);
  ASSERT_EQ(sm->voiceList.size(), 1u);
  ASSERT_EQ(sm->musicList.size(), 1u);
  EXPECT_EQ(sm->sfxList[0]->name, "buttonClick");
  EXPECT_TRUE(Logged("odd does not have a SoundType"));
  EXPECT_FLOAT_EQ(Volume(sm, "odd"), 0.7f) << "an uncategorised sound keeps its own volume";
  for (const auto& slot : sm->sources) EXPECT_NE(slot, nullptr);
}

TEST_F(SoundManagerTest, PlayRestartsFromTheStartAndThePitchStaysUntilTheNextPlay) {
  SoundManager* sm = MakeMixed();
  sm->Play("buttonClick", 1.0f);
  StepSeconds(0.3);
  auto& src = *sm->FindSound("buttonClick")->source;
  EXPECT_NEAR(src.GetTime(), 0.3, 0.02);
  sm->Play("buttonClick", 1.0f);
  EXPECT_TRUE(src.IsPlaying());
  // No frame runs between Play and this check, so the position is exactly 0 and needs no
  // tolerance.
  EXPECT_FLOAT_EQ(src.GetTime(), 0.0f) << "a second Play restarts the sound";
  EXPECT_EQ(PlayingVoices("buttonClick"), 1) << "restarted, not doubled";

  sm->Play("buttonClick", 1.2f);
  EXPECT_FLOAT_EQ(src.GetPitch(), 1.2f);
  // A one second clip at pitch 1.2 ends after about 0.83 seconds, so two seconds are well past its
  // end.
  StepSeconds(2.0);
  EXPECT_FLOAT_EQ(src.GetPitch(), 1.2f) << "the pitch stays after the sound ends";
  sm->Play("buttonClick", 1.0f);
  EXPECT_FLOAT_EQ(src.GetPitch(), 1.0f);

  // Four plays so far, with pitches 1.0, 1.0, 1.2 and 1.0, so index 2 is the one at 1.2. The list
  // is read before Stop, which adds an event of its own.
  auto plays = Events("sound", "name", "buttonClick");
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(plays[2]["op"], "play");
  EXPECT_FLOAT_EQ(plays[2]["pitch"].get<float>(), 1.2f);
  sm->Stop("buttonClick");
  EXPECT_FALSE(src.IsPlaying());
  EXPECT_EQ(Events("sound", "name", "buttonClick").back()["op"], "stop");
}

TEST_F(SoundManagerTest, AMissingNameIsLoggedAndChangesNothing) {
  SoundManager* sm = MakeMixed();
  sm->Play("menuMusic", 1.0f);
  // Counted after the music has started, so its own play event is part of the baseline.
  const size_t soundEvents = Events("sound").size();
  // The odd pitch is deliberate: had the name matched buttonClick after all, its source would no
  // longer be at 1.0 below.
  sm->Play("buttonclick", 1.5f);  // names are case-sensitive
  sm->Stop("nothing");
  sm->PlayOneShot("nothing");
  EXPECT_TRUE(Logged("Sound 'buttonclick' does not exist"));
  EXPECT_TRUE(Logged("Sound 'nothing' does not exist"));
  EXPECT_EQ(Events("sound").size(), soundEvents);
  EXPECT_TRUE(sm->FindSound("menuMusic")->source->IsPlaying()) << "a failed Stop stops nothing";
  EXPECT_FALSE(sm->FindSound("buttonClick")->source->IsPlaying());
  EXPECT_FLOAT_EQ(sm->FindSound("buttonClick")->source->GetPitch(), 1.0f);
  for (const auto& slot : sm->sources) EXPECT_FALSE(slot->IsPlaying());
}

TEST_F(SoundManagerTest, OfTwoSoundsWithOneNameOnlyTheFirstIsEverUsed) {
  Sound first = MakeSound("hit", Type::SFX, 1.0f);
  Sound second = MakeSound("hit", Type::SFX, 1.0f);
  // Same name, other clip: this is what lets the device show which of the two is heard.
  second.clip = Clip("hitSecond");
  SoundManager* sm = Make({first, second});
  sm->Play("hit", 1.0f);
  EXPECT_TRUE(sm->sounds[0].source->IsPlaying());
  EXPECT_FALSE(sm->sounds[1].source->IsPlaying());
  EXPECT_EQ(PlayingVoices("hitSecond"), 0);
  // Started on the source itself, because the manager cannot reach the second sound by its name.
  sm->sounds[1].source->Play();
  sm->Stop("hit");
  EXPECT_FALSE(sm->sounds[0].source->IsPlaying());
  EXPECT_TRUE(sm->sounds[1].source->IsPlaying()) << "Stop reaches the first only";
}

TEST_F(SoundManagerTest, ACategoryFactorScalesOnlyItsOwnSounds) {
  SoundManager* sm = MakeMixed();
  sm->SetVolumeMusic(0.5f);
  // The factor multiplies the sound's own volume: 0.5 * 0.5 = 0.25 here, and 0.6 * 0.5 = 0.3 for
  // the voice below.
  EXPECT_FLOAT_EQ(Volume(sm, "menuMusic"), 0.25f);
  EXPECT_FLOAT_EQ(Volume(sm, "buttonClick"), 0.8f);
  EXPECT_FLOAT_EQ(Volume(sm, "jumpVoice"), 0.6f);
  EXPECT_FLOAT_EQ(sm->musicVol, 0.5f);
  sm->SetVolumeSFX(0.0f);
  sm->SetVolumeVoice(0.5f);
  EXPECT_FLOAT_EQ(Volume(sm, "buttonClick"), 0.0f);
  EXPECT_FLOAT_EQ(Volume(sm, "jumpVoice"), 0.3f);
  EXPECT_FLOAT_EQ(Volume(sm, "odd"), 0.7f) << "an uncategorised sound is never scaled";
  EXPECT_FALSE(engine::Storage::Prefs().HasKey("MusicVolume")) << "the settings page stores factors, not the manager";

  sm->MuteVoice(true);
  EXPECT_TRUE(sm->FindSound("jumpVoice")->source->GetMute());
  EXPECT_FALSE(sm->FindSound("buttonClick")->source->GetMute());
  sm->Play("jumpVoice", 1.0f);
  sm->Play("menuMusic", 1.0f);
  sm->Play("odd", 1.0f);
  sm->StopAllSound();
  EXPECT_FALSE(sm->FindSound("jumpVoice")->source->IsPlaying());
  EXPECT_FALSE(sm->FindSound("menuMusic")->source->IsPlaying());
  EXPECT_TRUE(sm->FindSound("odd")->source->IsPlaying()) << "category operations leave uncategorised sounds alone";
}

TEST_F(SoundManagerTest, StoredFactorsApplyAtCreation) {
  struct Case {
    const char* what;
    float stored;
    float expected;
  };
  // The stored factor is limited to 0..1 when it is read: 4.0 becomes 1 and -2.0 becomes 0, while
  // 0.3 passes unchanged and gives buttonClick 0.8 * 0.3 = 0.24.
  const Case cases[] = {{"stored 0.3", 0.3f, 0.3f}, {"above 1 (changed file)", 4.0f, 1.0f}, {"negative", -2.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Storage::Prefs().DeleteAll();
    // Must be stored before MakeMixed, because the manager reads the factors while it is created.
    engine::Storage::Prefs().SetFloat("SfxVolume", c.stored);
    SoundManager* sm = MakeMixed();
    EXPECT_FLOAT_EQ(sm->sfxVol, c.expected);
    EXPECT_FLOAT_EQ(Volume(sm, "buttonClick"), 0.8f * c.expected);
    EXPECT_FLOAT_EQ(Volume(sm, "jumpVoice"), 0.6f) << "absent VoiceVolume counts as 1";
    EXPECT_FLOAT_EQ(Volume(sm, "menuMusic"), 0.5f) << "absent MusicVolume counts as 1";
    // The first manager wins, so this one has to be gone before the next case builds its own.
    // Destruction takes effect with the following step.
    engine.Destroy(&sm->gameObject());
    Step(1);
    ASSERT_EQ(Manager<SoundManager>(), nullptr);
  }
}

TEST_F(SoundManagerTest, OneShotsOverlapOnThePoolUntilItIsFull) {
  // Two slots make the pool full after two one-shots. The volume of 0.3 differs from the gain of
  // 1.0 expected below, so scaling a pool source by it would be noticed.
  SoundManager* sm = Make({MakeSound("break", Type::SFX, 0.3f)}, 2);
  sm->PlayOneShot("break");
  sm->PlayOneShot("break");
  EXPECT_EQ(PlayingVoices("break"), 2) << "the same name twice overlaps";
  EXPECT_TRUE(sm->sources[0]->IsPlaying());
  EXPECT_TRUE(sm->sources[1]->IsPlaying());
  EXPECT_FALSE(sm->FindSound("break")->source->IsPlaying()) << "one-shots leave the named source alone";
  for (const auto& v : device->GetVoices()) {
    if (v.clip == "break") {
      EXPECT_FLOAT_EQ(v.settings.gain, 1.0f) << "pool sources are not scaled";
    }
  }
  EXPECT_EQ(Events("sound", "op", "oneshot").size(), 2u);

  sm->PlayOneShot("break");
  EXPECT_TRUE(Logged("All audio sources are currently playing. Will not play this sound"));
  EXPECT_EQ(PlayingVoices("break"), 2) << "the third one-shot is dropped";

  // Both one second clips have ended by now, so both slots are free and the search from index 0
  // must pick the first.
  StepSeconds(1.1);
  sm->Play(Clip("bare"));
  EXPECT_EQ(sm->sources[0]->GetClip()->GetName(), "bare") << "a free slot from index 0 takes the clip";
}

TEST_F(SoundManagerTest, AnEmptyPoolDropsEveryOneShot) {
  // With no slots at all the search finds nothing free, so the manager answers as it does for a
  // full pool.
  SoundManager* sm = Make({MakeSound("break", Type::SFX, 1.0f)}, 0);
  sm->PlayOneShot("break");
  EXPECT_TRUE(Logged("All audio sources are currently playing. Will not play this sound"));
  EXPECT_EQ(PlayingVoices("break"), 0);
}

TEST_F(SoundManagerTest, AFadeRunsOnGameTimeAndStandsStillAtScaleZero) {
  SoundManager* sm = MakeMixed();
  auto src = std::make_shared<engine::AudioSource>();
  src->SetVolume(1.0f);
  sm->Fade(src, 0.5f, 0.0f);
  StepSeconds(0.25, 0.01f);
  // Halfway through a 0.5 second fade from 1 to 0 the volume is about 0.5. The tolerance covers a
  // step or so of 0.01 seconds, each worth 0.02 of volume.
  EXPECT_NEAR(src->GetVolume(), 0.5f, 0.03f);
  engine::Time::SetTimeScale(0.0f);
  // Twice the length of the whole fade in real time, so a fade on the real clock would have
  // finished.
  StepSeconds(1.0, 0.01f);
  EXPECT_NEAR(src->GetVolume(), 0.5f, 0.03f) << "no game time passes at scale 0";
  engine::Time::SetTimeScale(1.0f);
  // A quarter of a second of the fade is left, and the extra 0.02 takes it past the end, where the
  // volume must be exactly the target.
  StepSeconds(0.27, 0.01f);
  EXPECT_FLOAT_EQ(src->GetVolume(), 0.0f);

  // A source that goes away mid-fade ends the fade quietly.
  auto gone = std::make_shared<engine::AudioSource>();
  sm->Fade(gone, 1.0f, 0.0f);
  gone.reset();
  StepSeconds(0.1, 0.01f);
  // The fade had most of its second left, so the routine ended because the source was gone, not
  // because its time was up.
  EXPECT_EQ(sm->runningRoutineCount(), 0);
  // No duration, no change.
  src->SetVolume(0.4f);
  sm->Fade(src, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(src->GetVolume(), 0.4f);
}

TEST_F(SoundManagerTest, WaitUntilDoneRestoresTheMasterVolumeFromTheMuteSwitch) {
  // The clip lasts 0.5 seconds, which falls between the checks at 0.3 and 0.7 seconds.
  SoundManager* sm = Make({MakeSound("resultsScreen", Type::SFX, 1.0f, 0.5)});
  for (bool muted : {false, true}) {
    SCOPED_TRACE(muted ? "muted" : "unmuted");
    GameStatics::isMuted = muted;
    // 0.25 is neither of the two possible results, 0 when muted and 1 when not, so both the
    // waiting and the change can be seen.
    engine::Audio::SetMasterVolume(0.25f);
    sm->Play("resultsScreen", 1.0f);
    sm->StartRoutine(sm->WaitUntilDone("resultsScreen"));
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(engine::Audio::GetMasterVolume(), 0.25f) << "unchanged while the sound plays";
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(engine::Audio::GetMasterVolume(), muted ? 0.0f : 1.0f);
    EXPECT_EQ(sm->runningRoutineCount(), 0);
  }
  sm->StartRoutine(sm->WaitUntilDone("missing"));
  EXPECT_TRUE(Logged("Sound 'missing' does not exist"));
  // No step has run since StartRoutine, so a missing name ends the routine on its first pass.
  EXPECT_EQ(sm->runningRoutineCount(), 0);
}

TEST_F(SoundManagerTest, TheFirstManagerWinsAndSurvivesSceneLoads) {
  engine.RegisterScene("A", [] {});
  // Scene B brings a manager of its own, with a bank that has no menuMusic. Finding that sound
  // afterwards proves the first bank is still in use.
  engine.RegisterScene("B", [this] { Make({MakeSound("other", Type::SFX, 1.0f)}); });
  SoundManager* first = MakeMixed();
  // Marks the first manager with a factor that a fresh one would not have.
  first->SetVolumeMusic(0.5f);
  engine.LoadScene("B");
  Step(2);
  EXPECT_EQ(Manager<SoundManager>(), first);
  EXPECT_EQ(engine.FindObjectsOfType<SoundManager>().size(), 1u) << "the later manager removed its own object";
  EXPECT_FLOAT_EQ(first->musicVol, 0.5f);
  EXPECT_NE(first->FindSound("menuMusic"), nullptr);
}

}  // namespace
}  // namespace zanshin
