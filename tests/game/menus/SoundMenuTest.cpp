// The sound settings sliders: shown from the stored values, applied at once and
// stored for the next launch.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/ui/Slider.h"
#include "game/audio/SoundManager.h"
#include "game/menus/SoundMenu.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

// Builds a SoundManager with sounds of all three types and a SoundMenu with three bare sliders,
// then moves the sliders and checks two ends: the volume of the playing sources and the value in
// the stored preferences. The manager has to exist before the sliders are used, and WireSliders
// must run before a slider's change reaches either end. Audio is started in simulated mode for
// each test and shut down after it.
class SoundMenuTest : public testing::GameFixture {
 protected:
  void SetUp() override { engine::Audio::Init(engine::Audio::Mode::Simulated); }
  void TearDown() override { engine::Audio::Shutdown(); }

  SoundManager* MakeManager() {
    engine::Engine::BuildScope scope(engine);
    auto* sm = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
    auto sound = [](const char* name, Sound::SoundType type) {
      Sound s;
      s.name = name;
      s.soundType = type;
      s.volume = 0.8f;
      return s;
    };
    // One sound of each type shows whether a slider touches only its own group; sliderDown and
    // sliderUp are there for the press and release sounds.
    sm->sounds = {sound("swordSlash1", Sound::SoundType::SFX), sound("jumpVoice", Sound::SoundType::VOICE),
                  sound("menuMusic", Sound::SoundType::MUSIC), sound("sliderDown", Sound::SoundType::SFX),
                  sound("sliderUp", Sound::SoundType::SFX)};
    return sm;
  }
  SoundMenu* MakeMenu() {
    engine::Engine::BuildScope scope(engine);
    auto* page = engine.CreateObject("SoundMenu");
    auto* menu = page->AddComponent<SoundMenu>();
    menu->musicSlider = engine.CreateObject("MusicSlider", page)->AddComponent<engine::Slider>()->ref<engine::Slider>();
    menu->voiceSlider = engine.CreateObject("VoiceSlider", page)->AddComponent<engine::Slider>()->ref<engine::Slider>();
    menu->sfxSlider = engine.CreateObject("SfxSlider", page)->AddComponent<engine::Slider>()->ref<engine::Slider>();
    return menu;
  }
};

TEST_F(SoundMenuTest, SlidersStartAtOneAndApplyAndStoreEveryChange) {
  SoundManager* sm = MakeManager();
  SoundMenu* menu = MakeMenu();
  menu->WireSliders();
  EXPECT_FLOAT_EQ(menu->musicSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(menu->voiceSlider->value(), 1.0f);
  EXPECT_FLOAT_EQ(menu->sfxSlider->value(), 1.0f);
  // Setting the sliders to their starting values must not pass for a change by the player, or
  // opening the page would create the file.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.db")) << "opening the page writes nothing";

  menu->sfxSlider->SetValue(0.0f);
  // A source's volume is the sound's own 0.8 times its group's slider: 0 silences the effects and
  // leaves the other two at 0.8, and music at 0.25 gives 0.2.
  EXPECT_FLOAT_EQ(sm->FindSound("swordSlash1")->source->GetVolume(), 0.0f);
  EXPECT_FLOAT_EQ(sm->FindSound("jumpVoice")->source->GetVolume(), 0.8f);
  EXPECT_FLOAT_EQ(sm->FindSound("menuMusic")->source->GetVolume(), 0.8f);
  // The default of -1 tells a stored 0 from a value that was never written.
  EXPECT_FLOAT_EQ(engine::Storage::Prefs().GetFloat("SfxVolume", -1), 0.0f);
  menu->musicSlider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(sm->FindSound("menuMusic")->source->GetVolume(), 0.2f);
  EXPECT_FLOAT_EQ(engine::Storage::Prefs().GetFloat("MusicVolume", -1), 0.25f);
  menu->voiceSlider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(sm->voicVol, 0.5f);
  EXPECT_FLOAT_EQ(engine::Storage::Prefs().GetFloat("VoiceVolume", -1), 0.5f);

  menu->voiceSlider->onPointerDown.Invoke();
  menu->voiceSlider->onPointerUp.Invoke();
  EXPECT_EQ(Events("sound", "name", "sliderDown").size(), 1u);
  EXPECT_EQ(Events("sound", "name", "sliderUp").size(), 1u);

  // Leaving and re-entering the page shows the same positions.
  menu->gameObject().SetActive(false);
  // Moves the slider without notifying, so the stored 0 stays as it is. Only a fresh read from the
  // store when the page is enabled can bring the slider back to 0.
  menu->sfxSlider->SetValueWithoutNotify(1.0f);
  menu->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(menu->sfxSlider->value(), 0.0f);
  EXPECT_FLOAT_EQ(menu->musicSlider->value(), 0.25f);
  EXPECT_FLOAT_EQ(menu->voiceSlider->value(), 0.5f);
}

}  // namespace
}  // namespace zanshin
