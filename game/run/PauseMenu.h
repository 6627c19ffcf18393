#pragma once
// The pause menu and the game-wide pause switch.
//
// `isPaused` is tested by the run controller, the time fades, the ring, the perfect
// kill and player input: while it is set they stand still. The menu sets it from its
// button, from Escape or P on the keyboard and when the window loses focus; the
// application pause sets it too. Scene loads clear it.
//
//   PauseButton_OnClick()   open the menu: time stops, every sound stops
//   ResumeButton_OnClick()  close it: time comes back (at once below 1, else faded)
//   QuitButton_OnClick()    ask to quit; QuitYesButton() / QuitNoButton() answer
//   SoundButton_OnClick()   mute or unmute everything
//   StopAllAudio()          stop every sound of the scene
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/GameStatics.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace zanshin {

class PauseMenu : public engine::Component {
 public:
  static inline bool& isPaused = GameStatics::isPaused;
  static inline bool& isMuted = GameStatics::isMuted;

  // Editor references.
  engine::Ref<engine::SceneObject> menu;  // the panel shown while paused
  engine::Ref<engine::SceneObject> overlayCanvas, streakMultiplier, quitPromptCanvas, scoreText, timeRemainingText;
  engine::Ref<engine::SceneObject> soundOnIcon, soundOffIcon;  // the sound button's two faces

  float prevTimeScale = 1.0f;
  bool prevStreakFireActive = false;
  // What the last StopAllAudio() stopped: only read there, and emptied by the resume,
  // since a source may go with its object once play goes on.
  std::vector<engine::AudioSource*> allAudioSources;

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

  void PauseButton_OnClick();
  void ResumeButton_OnClick();
  void QuitButton_OnClick();
  void QuitYesButton();
  void QuitNoButton();
  void SoundButton_OnClick();
  void StopAllAudio();

  // True while the menu itself is shown (the application pause sets isPaused alone).
  bool IsShown() const;

  std::string_view StateKey() const override { return "PauseMenu"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  // The pause button is on screen: a run is live and the player is not dying.
  bool CanPause() const;
  void ShowSoundIcon();
};

}  // namespace zanshin
