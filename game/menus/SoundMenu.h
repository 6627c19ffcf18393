#pragma once
// The sound settings page: music, voice and effects sliders (0 to 1). A change
// applies at once through the sound manager and is stored for the next launch.
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

namespace zanshin {

class SoundMenu : public engine::Component {
 public:
  // Editor.
  engine::Ref<engine::Slider> musicSlider, voiceSlider, sfxSlider;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Slider handlers (scene wiring).
  void MusicValueChange();
  void VoiceValueChange();
  void SfxValueChange();
  void OnSliderDown();
  void OnSliderUp();

  // Binds the three sliders' value, press and release events to the handlers.
  void WireSliders();
};

}  // namespace zanshin
