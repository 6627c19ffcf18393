#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/effects/TransitionManager.h"
#include "game/run/GameManager.h"
#include "game/run/PauseMenu.h"
#include "game/run/RunHud.h"
#include "game/run/TimeManager.h"
#include "game/shared/Controls.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"

namespace zanshin {

namespace {
// The desktop keys that open and close the menu.
bool PauseKeyDown() {
  static const engine::Key escape = engine::Input::KeyFromName("escape");
  return engine::Input::GetKeyDown(escape) || Controls::Down(Action::Pause);
}
}  // namespace

// Differs from isPaused, which is also true while an item breaks with no menu open.
bool PauseMenu::IsShown() const { return menu && menu->activeSelf(); }

// Refuses outside a started run, during any other pause, and while the pause button is hidden.
bool PauseMenu::CanPause() const {
  auto* gm = Manager<GameManager>();
  return gm && GameManager::gameStarted && !isPaused && gm->pauseButton && gm->pauseButton->activeInHierarchy();
}

void PauseMenu::Start() { ShowSoundIcon(); }

void PauseMenu::Update() {
  // The pad's B backs out too while the menu is up (in play it is a move).
  static const engine::Key padBack = engine::Input::KeyFromName("pad b");
  if (!PauseKeyDown() && !(IsShown() && engine::Input::GetKeyDown(padBack))) return;
  if (IsShown()) {
    // Escape backs out of the quit question first, then out of the menu.
    if (quitPromptCanvas && quitPromptCanvas->activeSelf())
      QuitNoButton();
    else
      ResumeButton_OnClick();
  } else if (CanPause()) {
    PauseButton_OnClick();
  }
}

void PauseMenu::OnApplicationFocus(bool hasFocus) {
  // A window left alone mid-run waits behind the menu for the player to come back.
  if (!hasFocus && CanPause()) PauseButton_OnClick();
}

void PauseMenu::PauseButton_OnClick() {
  isPaused = true;
  auto* gm = Manager<GameManager>();
  RunHud* hud = gm ? gm->hud.get() : nullptr;
  if (hud && hud->streakFire) {
    // Remembered before hiding, so that resuming does not light a fire that was not burning.
    prevStreakFireActive = hud->streakFire->activeSelf();
    hud->streakFire->SetActive(false);
  }
  Show(overlayCanvas, false);
  Show(streakMultiplier, false);
  if (auto* t = LabelOf(scoreText)) t->text = hud && hud->scoreText ? hud->scoreText->text : std::string();
  if (auto* t = LabelOf(timeRemainingText)) {
    engine::Text* countdown = hud ? hud->Countdown() : nullptr;
    // A countdown of "42" reads "42 s" in the menu.
    t->text = (countdown ? countdown->text : std::string()) + " s";
  }
  Show(menu, true);
  // Must be read before the freeze, otherwise resuming would bring back 0.
  prevTimeScale = engine::Time::timeScale();
  engine::Time::SetTimeScale(0.0f);
  StopAllAudio();
  PlaySound("pause");
}

void PauseMenu::ResumeButton_OnClick() {
  PlaySound("backButton");
  Show(overlayCanvas, true);
  Show(streakMultiplier, true);
  Show(menu, false);
  Show(quitPromptCanvas, false);
  if (auto* gm = Manager<GameManager>(); gm && gm->hud && gm->hud->streakFire)
    gm->hud->streakFire->SetActive(prevStreakFireActive);
  // Placeholders while the menu is closed; the next pause overwrites them with the current texts.
  if (auto* t = LabelOf(scoreText)) t->text = "-1";
  if (auto* t = LabelOf(timeRemainingText)) t->text = "-1";
  if (prevTimeScale < 1.0f) {
    // Slow motion (a perfect kill) comes back exactly where it was.
    engine::Time::SetTimeScale(prevTimeScale);
    engine::Log::Warning("TimeScale back to normal");
  } else {
    // A saved scale of 1 or more goes through the TimeManager with a duration of 1. Without a
    // TimeManager it is set directly.
    auto* gm = Manager<GameManager>();
    if (TimeManager* tm = gm ? gm->timeManager.get() : nullptr)
      tm->ManipulateTime(prevTimeScale, 1.0f);
    else
      engine::Time::SetTimeScale(prevTimeScale);
  }
  isPaused = false;
  // These are raw pointers, so they are not kept beyond the pause. The stopped sources are not
  // restarted here; only the ambient track is.
  allAudioSources.clear();
  PlaySound("ambient");
}

void PauseMenu::QuitButton_OnClick() {
  PlaySound("buttonClick");
  Show(quitPromptCanvas, true);
}

void PauseMenu::QuitNoButton() {
  PlaySound("backButton");
  Show(quitPromptCanvas, false);
}

void PauseMenu::QuitYesButton() {
  PlaySound("homeButton");
  if (auto* gm = Manager<GameManager>()) gm->EndGame();
  engine::Time::SetTimeScale(1.0f);
  TransitionManager::homeByCircle = true;  // HomeMenu::isCircle
  if (Manager<TransitionManager>()) Manager<TransitionManager>()->LoadScene("HomeScreen", TransitionType::Circle);
}

void PauseMenu::SoundButton_OnClick() {
  StopAllAudio();
  isMuted = !isMuted;
  if (isMuted)
    PlaySound("soundOff");
  else
    PlaySound("soundOn" + std::to_string(engine::Random::Range(1, 11)));
  engine::Audio::SetMasterVolume(isMuted ? 0.0f : 1.0f);
  ShowSoundIcon();
}

// Start calls this too, because isMuted is static and may already be set when the scene loads.
void PauseMenu::ShowSoundIcon() {
  Show(soundOnIcon, !isMuted);
  Show(soundOffIcon, isMuted);
}

void PauseMenu::StopAllAudio() {
  // The sound manager's bookkeeping first, then every other source: warnings, enemies
  // and pickups carry their own.
  if (auto* sm = Manager<SoundManager>()) sm->StopAllSound();
  allAudioSources = engine::Audio::Sources();
  for (engine::AudioSource* source : allAudioSources) source->Stop();
}

void PauseMenu::WriteState(nlohmann::json& out) const {
  out["isPaused"] = isPaused;
  out["isMuted"] = isMuted;
  out["isShown"] = IsShown();
  out["prevTimeScale"] = prevTimeScale;
  out["prevStreakFireActive"] = prevStreakFireActive;
}

}  // namespace zanshin
