#pragma once
// The run's heads-up display: the score, the countdown, the two pop-ups, the streak bar
// and the start prompt. A view fed by the run (GameManager); it keeps no run state of
// its own. The labels are set by the scene.
//
//   ClearPopUps()                both pop-ups blank (" ")
//   ShowScore(score)             the score label
//   ScorePopUp(), TimePopUp()    the "+n" labels; blank means free for the next pop-up
//   SetAlpha(label, a)           fades a pop-up
//   Countdown()                  the countdown label
//   ShowCountdown(on)            shows it at its normal size, or hides it
//   PulseCountdown()             the pop on each of the last five seconds
//   ShowStreakBar()              the streak bar and its overlay
//   StreakFillAmount()           how full the bar is (1 is full)
//   AddStreakFill(add, red)      fills the bar further, red for a level's first kills
//   HoldStreakFill(amount)       sets the bar's fill
//   ShowStreakLevel(mult)        the multiplier and its pop
//   TintStreakBar(mult)          the bar's colour of a level, the fire from level 2
//   ResetStreakView()            an empty red bar at "1", no fire
//   HideStartPrompt()            the start prompt goes whole: its label, its panel and the
//                                full-screen button under them
//   EnlargeStreakFire()          the Eight-Span Mirror's wider view
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

namespace zanshin {

class RunHud : public engine::Component {
 public:
  engine::Ref<engine::Text> startText;
  engine::Ref<engine::SceneObject> startPrompt;  // the full-screen button the label sits on
  engine::Ref<engine::Text> scoreText, incScoreText, incTimeText;
  engine::Ref<engine::SceneObject> timeRemainingText;  // label + animator
  engine::Ref<engine::Image> streakFill;
  engine::Ref<engine::SceneObject> streakText;  // label + animator
  engine::Ref<engine::SceneObject> streakOverlay, streakFire, streakScreen, bestScoreBackground;

  void ClearPopUps();
  void ShowScore(int64_t score);
  engine::Text* ScorePopUp() const;
  engine::Text* TimePopUp() const;
  static void SetAlpha(engine::Text* label, float a);
  engine::Text* Countdown() const;
  void ShowCountdown(bool on);
  void PulseCountdown();
  void ShowStreakBar();
  float StreakFillAmount() const;
  void AddStreakFill(float add, bool red);
  void HoldStreakFill(float amount);
  void ShowStreakLevel(int32_t mult);
  void TintStreakBar(int32_t mult);
  void ResetStreakView();
  void HideStartPrompt();
  void EnlargeStreakFire();
};

}  // namespace zanshin
