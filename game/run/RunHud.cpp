/*
 * Pushes the run's numbers and streak level into labels, images and animators. Each call applies
 * one change at once and stores nothing beyond what the widgets hold, so the bar's fill amount is
 * itself the progress towards the next level, which RunScore reads back to decide a level-up.
 * Widgets used directly here are checked first, and an unset one is skipped.
 */
#include "game/run/RunHud.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/util/Format.h"
#include "game/util/Show.h"

namespace zanshin {

using engine::Color;

namespace {
// Does nothing when the object is unset or carries no Animator.
void Trigger(const engine::Ref<engine::SceneObject>& obj, const std::string& name) {
  if (auto* a = obj ? obj->GetComponent<engine::Animator>() : nullptr) a->SetTrigger(name);
}
}  // namespace

void RunHud::ClearPopUps() {
  if (auto* t = incScoreText.get()) t->text = " ";
  if (auto* t = incTimeText.get()) t->text = " ";
}

void RunHud::ShowScore(int64_t score) {
  if (auto* t = scoreText.get()) t->text = FormatN0(score);
}

engine::Text* RunHud::ScorePopUp() const { return incScoreText.get(); }
engine::Text* RunHud::TimePopUp() const { return incTimeText.get(); }

// Accepts null, so the result of ScorePopUp or TimePopUp can be passed straight in.
void RunHud::SetAlpha(engine::Text* label, float a) {
  if (label) label->color.a = a;
}

engine::Text* RunHud::Countdown() const { return LabelOf(timeRemainingText); }

void RunHud::ShowCountdown(bool on) {
  Show(timeRemainingText, on);
  // The scale is put back only on showing, so a countdown left at another size starts out normal.
  if (auto* t = timeRemainingText.get(); t && on) t->transform.localScale = {1, 1, 1};
}

void RunHud::PulseCountdown() { Trigger(timeRemainingText, "StreakLevelUp"); }

void RunHud::ShowStreakBar() {
  Show(streakScreen, true);
  Show(streakOverlay, true);
}

// A missing bar reads as empty and so never counts as full.
float RunHud::StreakFillAmount() const {
  auto* fill = streakFill.get();
  return fill ? fill->fillAmount : 0.0f;
}

void RunHud::AddStreakFill(float add, bool red) {
  engine::Image* fill = streakFill.get();
  if (!fill) return;
  if (red) fill->color = Color::Red();
  // The sum is not capped here: three kills of 0.4 take an empty bar to about 1.2, and RunScore
  // tests for 1 or more.
  fill->fillAmount += add;
}

void RunHud::HoldStreakFill(float amount) {
  if (auto* fill = streakFill.get()) fill->fillAmount = amount;
}

void RunHud::ShowStreakLevel(int32_t mult) {
  if (auto* t = LabelOf(streakText)) t->text = std::to_string(mult);
  Trigger(streakText, "StreakLevelUp");
}

void RunHud::TintStreakBar(int32_t mult) {
  engine::Image* fill = streakFill.get();
  if (!fill) return;
  switch (mult) {
    case 2:
      fill->color = Color::Yellow();
      // Level 2 alone lights the fire; it stays lit through the higher levels until
      // ResetStreakView hides it.
      Show(streakFire, true);
      break;
    case 3: fill->color = Color::Green(); break;
    case 4: fill->color = Color::Blue(); break;
    case 5: fill->color = Color(0, 1, 1, 1); break;
    // The top level keeps the colour of level 5 and pins the bar full.
    case 6: fill->fillAmount = 1.0f; break;
    default: fill->color = Color::Black(); engine::Log::Warning("Incorrect streak");
  }
}

void RunHud::ResetStreakView() {
  if (auto* fill = streakFill.get()) {
    fill->fillAmount = 0.0f;
    fill->color = Color::Red();
  }
  if (auto* t = LabelOf(streakText)) t->text = "1";
  Show(streakFire, false);
}

void RunHud::HideStartPrompt() {
  // A run started by the opening wipe or the tutorial never clicks the prompt: left up,
  // its invisible button would sit over the play field and the death menu and take
  // their first tap.
  if (auto* t = startText.get()) t->gameObject().SetActive(false);
  if (auto* prompt = startPrompt.get()) prompt->SetActive(false);
}

void RunHud::EnlargeStreakFire() {
  if (auto* fire = streakFire.get()) fire->transform.localScale = {12.5f, 12.5f, 12.5f};
}

}  // namespace zanshin
