/*
 * Links three volume sliders to the stored preferences and the running sound manager. Enabling the
 * page copies the stored volumes into the sliders; from then on a slider event passes through the
 * handlers bound by WireSliders into Apply, which updates the live volume and the preference
 * together. WireSliders must run after the slider references are set, because it skips an empty
 * one.
 */
#include "game/menus/SoundMenu.h"

#include "engine/storage/Storage.h"
#include "game/audio/Sound.h"
#include "game/audio/SoundManager.h"
#include "game/util/Manager.h"

namespace zanshin {

namespace {
float Stored(SoundPrefs pref) { return engine::Storage::Prefs().GetFloatIn(SoundPrefKey(pref), 0.0f, 1.0f, 1.0f); }

void Show(const engine::Ref<engine::Slider>& slider, SoundPrefs pref) {
  // Without notifying: opening the page must not rewrite the settings.
  if (auto* s = slider.get()) s->SetValueWithoutNotify(Stored(pref));
}

void Apply(const engine::Ref<engine::Slider>& slider, SoundPrefs pref, void (SoundManager::*set)(float)) {
  auto* s = slider.get();
  if (!s) return;
  const float v = s->value();
  // Without a sound manager the live change is skipped, but the preference below is still written.
  if (Manager<SoundManager>()) (Manager<SoundManager>()->*set)(v);
  engine::Storage::Prefs().SetFloat(SoundPrefKey(pref), v);
}
}  // namespace

void SoundMenu::Awake() { RegisterFirst(this); }

void SoundMenu::OnDestroy() { ReleaseManager(this); }

void SoundMenu::OnEnable() {
  Show(musicSlider, SoundPrefs::MusicVolume);
  Show(voiceSlider, SoundPrefs::VoiceVolume);
  Show(sfxSlider, SoundPrefs::SfxVolume);
}

void SoundMenu::MusicValueChange() { Apply(musicSlider, SoundPrefs::MusicVolume, &SoundManager::SetVolumeMusic); }
void SoundMenu::VoiceValueChange() { Apply(voiceSlider, SoundPrefs::VoiceVolume, &SoundManager::SetVolumeVoice); }
void SoundMenu::SfxValueChange() { Apply(sfxSlider, SoundPrefs::SfxVolume, &SoundManager::SetVolumeSFX); }
void SoundMenu::OnSliderDown() { PlaySound("sliderDown"); }
void SoundMenu::OnSliderUp() { PlaySound("sliderUp"); }

void SoundMenu::WireSliders() {
  auto self = ref<SoundMenu>();
  auto bind = [&](const engine::Ref<engine::Slider>& slider, void (SoundMenu::*onChange)()) {
    auto* s = slider.get();
    if (!s) return;
    // Copies the weak reference, since the local one ends with WireSliders; an event that arrives
    // after the page is gone does nothing. The event's value is dropped because Apply reads the
    // slider itself.
    s->onValueChanged.AddListener([self, onChange](float) {
      if (auto* m = self.get()) (m->*onChange)();
    });
    s->onPointerDown.AddListener([self] {
      if (auto* m = self.get()) m->OnSliderDown();
    });
    s->onPointerUp.AddListener([self] {
      if (auto* m = self.get()) m->OnSliderUp();
    });
  };
  bind(musicSlider, &SoundMenu::MusicValueChange);
  bind(voiceSlider, &SoundMenu::VoiceValueChange);
  bind(sfxSlider, &SoundMenu::SfxValueChange);
}

}  // namespace zanshin
