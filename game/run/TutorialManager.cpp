/*
 * Walks the player through the tutorial pages, then hands over to the run. OnEnable hides the
 * display and opens the question, each button swaps the page through SetCurrPage, and Close
 * restores the display and calls StartRun. currPage is the one record of which page is up, so
 * every swap has to go through it. Frames, display pieces and blur are not tied to the page: the
 * handlers on both sides of a page must switch them on and off in matching pairs.
 */
#include "game/run/TutorialManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/effects/DepthOfFieldEffect.h"
#include "game/records/DifficultyTable.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"

namespace zanshin {

namespace {
void ClickSound() {
  if (Manager<SoundManager>()) Manager<SoundManager>()->Play("buttonClick", 1.0f);
}
}  // namespace

// Without a depth of field effect the pages still work, just with no blur.
void TutorialManager::Blur(bool on) {
  if (auto* dof = Manager<DepthOfFieldEffect>()) dof->SetDepthEffect(on);
}

// The timer and its frame switch together, since OnEnable has hidden the timer itself.
void TutorialManager::TimerShown(bool on) {
  Show(timerFocus, on);
  Show(timerText, on);
}

void TutorialManager::OnEnable() {
  Blur(true);
  Show(scoreText, false);
  Show(timerText, false);
  SetStreak(false);
  Show(equipmentIcons, false);
  // The question opens without a click: nothing was pressed yet.
  Show(prompt, true);
  // Set directly because SetCurrPage would play the click; the first page change needs it to know
  // what to hide.
  currPage = prompt;
}

// The old page is hidden before the new one is shown, so passing the page already open leaves it
// visible.
void TutorialManager::SetCurrPage(const Obj& page) {
  ClickSound();
  Show(currPage, false);
  Show(page, true);
  currPage = page;
}

void TutorialManager::SetStreak(bool val) {
  Show(streakOverlayText, val);
  Show(streakScreenText, val);
}

void TutorialManager::YesButton() { SetCurrPage(jumping); }
void TutorialManager::NoButton() { Close(); }

void TutorialManager::DontAskMeAgainToggle() {
  ClickSound();
  // A missing toggle counts as unticked, which stores the tutorial as on. The question stays open
  // either way.
  const bool ticked = promptToggle && promptToggle->isOn();
  DifficultyTable::SetTutorialMode(!ticked);
}

// The pages read over the blurred game, one after another.
void TutorialManager::Next_Jumping() { SetCurrPage(sliding); }
void TutorialManager::Back_Sliding() { SetCurrPage(jumping); }
void TutorialManager::Next_Sliding() { SetCurrPage(smokeBombs); }
void TutorialManager::Back_SmokeBombs() { SetCurrPage(sliding); }
void TutorialManager::Next_SmokeBombs() { SetCurrPage(sprinting); }
void TutorialManager::Back_Sprinting() { SetCurrPage(smokeBombs); }
void TutorialManager::Next_Sprinting() { SetCurrPage(attacking); }
void TutorialManager::Back_Attacking() { SetCurrPage(sprinting); }
void TutorialManager::Next_Attacking() { SetCurrPage(targetZones); }
void TutorialManager::Back_TargetZones() { SetCurrPage(attacking); }
void TutorialManager::Next_TargetZones() { SetCurrPage(fatalAttacks); }
void TutorialManager::Back_FatalAttacks() { SetCurrPage(targetZones); }
void TutorialManager::Next_FatalAttacks() { SetCurrPage(innocents); }
void TutorialManager::Back_Innocents() { SetCurrPage(fatalAttacks); }

// The timer, streak and equipment pages sharpen the game and frame what they explain.
void TutorialManager::Next_Innocents() {
  // The timer can only be pointed out on a sharp picture, so the blur goes off here and returns on
  // leaving in either direction.
  Blur(false);
  SetCurrPage(timer);
  TimerShown(true);
}
void TutorialManager::Back_Timer() {
  Blur(true);
  SetCurrPage(innocents);
  TimerShown(false);
}
void TutorialManager::Next_Timer() {
  Blur(true);
  SetCurrPage(timeOrbs);
  TimerShown(false);
}
void TutorialManager::Back_TimeOrbs() {
  Blur(false);
  SetCurrPage(timer);
  TimerShown(true);
}
// The streak page needs three things together: no blur, the frame, and the bar that OnEnable hid.
// Back_Streak and Next_Streak both undo all three.
void TutorialManager::Next_TimeOrbs() {
  Blur(false);
  SetCurrPage(streak);
  Show(streakFocus, true);
  SetStreak(true);
}
void TutorialManager::Back_Streak() {
  Blur(true);
  SetCurrPage(timeOrbs);
  Show(streakFocus, false);
  SetStreak(false);
}
void TutorialManager::Next_Streak() {
  SetCurrPage(difficulty);
  Show(streakFocus, false);
  SetStreak(false);
  Blur(true);
}
void TutorialManager::Back_Difficulty() {
  SetCurrPage(streak);
  Show(streakFocus, true);
  SetStreak(true);
  Blur(false);
}
void TutorialManager::Next_Difficulty() {
  SetCurrPage(equipment);
  Show(streakFocus, false);
  SetStreak(false);
  Show(equipmentPaneFocus, true);
  // The icons have been hidden since OnEnable, so the frame would surround nothing without this.
  Show(equipmentIcons, true);
  Blur(false);
}
void TutorialManager::Back_Equipment() {
  SetCurrPage(difficulty);
  Show(equipmentPaneFocus, false);
  Show(equipmentIcons, false);
  Blur(true);
}
void TutorialManager::PlayButton() {
  // Close leaves the frames alone, so the one still showing on the last page has to be hidden
  // first.
  Show(equipmentPaneFocus, false);
  Close();
}

// Reached from the question as well as from the last page, so it shows every display piece again
// whatever the pages had left on.
void TutorialManager::Close() {
  ClickSound();
  Show(currPage, false);
  currPage = {};
  // Deactivating the overlay does not end this call; the lines below still run.
  gameObject().SetActive(false);
  Blur(false);
  SetStreak(true);
  Show(scoreText, true);
  Show(timerText, true);
  Show(equipmentIcons, true);
  // Comes last, so the run starts with the display restored and the blur gone.
  if (auto* run = Manager<GameRun>()) run->StartRun();
}

void TutorialManager::WriteState(nlohmann::json& out) const {
  const engine::SceneObject* page = currPage.get();
  // Replaces the whole of out; the page is null once the tutorial has closed.
  out = {{"currPage", page ? nlohmann::json(page->name) : nlohmann::json()}};
}

}  // namespace zanshin
