// Sounds as a played run starts them: every start on any path is in the trace with its
// name, pitch and volume, and a stored effects volume of 0 is silence on every source.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/storage/PrefStorage.h"
#include "engine/storage/Storage.h"
#include "game/audio/SoundManager.h"
#include "support/PlayFixture.h"

namespace zanshin {
namespace {

struct PlaySoundTest : testing::PlayFixture {
  ~PlaySoundTest() override { engine::Audio::SetObserver({}); }
};

TEST_F(PlaySoundTest, EverySoundThatStartsIsTracedWithNamePitchAndVolume) {
  // What the audio layer itself starts, by clip name, against the game's trace.
  std::map<std::string, int> started;
  engine::Audio::SetObserver([&started](const engine::AudioEvent& ev) {
    if (ev.op != engine::AudioOp::Stop) started[std::string(ev.clip)]++;
  });
  ASSERT_NE(Play(90.0, true), nullptr);  // the jumpers come later than the first killer
  std::map<std::string, int> traced;
  for (const auto& ev : Events("sound")) {
    ASSERT_TRUE(ev.contains("pitch") && ev.contains("volume")) << ev.dump();
    if (ev.value("op", "") != "stop") traced[ev.value("name", "")]++;
  }
  // Enemies' steps and attacks, warnings and the orb pickup each play on a source of
  // their own; the manager's named sounds on theirs.
  for (const char* name : {"enemyWalkStep", "slideWarning", "orbPickup", "ambient"}) EXPECT_GT(traced[name], 0) << name;
  EXPECT_EQ(traced, started);
}

TEST_F(PlaySoundTest, AStoredEffectsVolumeOfZeroSilencesEveryEffectSourceOnEveryFrame) {
  engine::Storage::Prefs().SetFloat("SfxVolume", 0.0f);
  GameManager* gm = LoadGameScreen(false);
  ASSERT_NE(gm, nullptr);
  std::set<std::string> otherCategories;
  for (const Sound* s : Manager<SoundManager>()->musicList) otherCategories.insert(s->clip ? s->clip->GetName() : "");
  for (const Sound* s : Manager<SoundManager>()->voiceList) otherCategories.insert(s->clip ? s->clip->GetName() : "");
  ASSERT_TRUE(engine::ClickObjectByName(engine, "StartGame"));
  int effectsHeard = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    Step(1);
    for (const auto& v : device->GetVoices()) {
      if (v.state != engine::VoiceState::Playing || otherCategories.count(v.clip)) continue;
      ++effectsHeard;
      ASSERT_EQ(v.settings.gain, 0.0f) << v.clip << " is audible on frame " << frame;
    }
  }
  EXPECT_GT(effectsHeard, 0) << "effects did play, silently";
}

}  // namespace
}  // namespace zanshin
