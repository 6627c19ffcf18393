/*
 * Runs the panel through waiting, question and thanks, with Update driving the timed steps in
 * unscaled time. Waiting is isOpen with the screen hidden; thanks is isOpen false with thanksLeft_
 * above zero. Each way out of the question goes through Answer, which reports once.
 */
#include "game/services/ReviewPanel.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "game/util/Show.h"

namespace zanshin {

void ReviewPanel::Open(std::function<void(ReviewAnswer)> answered) {
  answered_ = std::move(answered);
  isOpen = true;
  thanksLeft_ = 0.0f;
  waitLeft_ = openDelay;
  Show(question, true);
  Show(thanks, false);
  Show(screen, false);
  if (waitLeft_ <= 0.0f) Reveal();
}

void ReviewPanel::Reveal() {
  Show(screen, true);
  engine::Trace::Emit("reviewPrompt", {{"event", "shown"}});
}

bool ReviewPanel::isShown() const { return screen && screen->activeSelf(); }

void ReviewPanel::RateButton() {
  if (!isOpen || !isShown()) return;
  Answer(ReviewAnswer::Rated);
  Show(question, false);
  Show(thanks, true);
  thanksLeft_ = thanksSeconds;
  // Update ignores a thanks time that is already zero, so the screen has to be hidden here.
  if (thanksLeft_ <= 0.0f) Show(screen, false);
}

void ReviewPanel::NoThanksButton() {
  if (!isOpen || !isShown()) return;
  Answer(ReviewAnswer::Declined);
  Show(screen, false);
}

void ReviewPanel::Update() {
  // The frame that reveals the panel returns before the key check, so Escape cannot dismiss it
  // during the delay.
  if (isOpen && !isShown()) {
    waitLeft_ -= engine::Time::unscaledDeltaTime();
    if (waitLeft_ <= 0.0f) Reveal();
    return;
  }
  if (isOpen) {
    static const engine::Key kBack = engine::Input::KeyFromName("escape");
    if (engine::Input::GetKeyDown(kBack)) {
      Answer(ReviewAnswer::None);
      Show(screen, false);
    }
    return;
  }
  if (thanksLeft_ <= 0.0f) return;
  thanksLeft_ -= engine::Time::unscaledDeltaTime();
  if (thanksLeft_ <= 0.0f) Show(screen, false);
}

void ReviewPanel::OnDisable() {
  // Gone with its scene before an answer: asked, not answered.
  if (isOpen) Answer(ReviewAnswer::None);
}

// After OnDisable has answered, isOpen is false and this does nothing.
void ReviewPanel::OnDestroy() {
  if (isOpen) Answer(ReviewAnswer::None);
}

// The state is cleared and the callback moved out before the call, so the callback may open the
// panel again without its new one being lost.
void ReviewPanel::Answer(ReviewAnswer answer) {
  isOpen = false;
  auto answered = std::move(answered_);
  answered_ = nullptr;
  if (answered) answered(answer);
}

void ReviewPanel::WriteState(nlohmann::json& out) const {
  out = {{"isOpen", isOpen}, {"isShown", isShown()}, {"thanks", thanks && thanks->activeSelf() && isShown()}};
}

}  // namespace zanshin
