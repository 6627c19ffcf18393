/*
 * Runs key and pad rebinding as a small state machine stepped once per frame. Listen records the
 * action and shows the question, Update then looks for a fitting press and hands it to Controls,
 * and Close ends the wait while the question stays up until the next Update. The bindings and play
 * mode live in Controls; Refresh copies them into the captions after each change.
 */
#include "game/menus/ControlsMenu.h"

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/storage/Storage.h"
#include "game/audio/SoundManager.h"
#include "game/util/Show.h"

namespace zanshin {

namespace {
using engine::Input;

void SetCaption(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (auto* text = t.get()) text->text = s;
}
// A cell's caption, smaller for the long names ("D-pad right", "Right Shift") so they
// stay inside it.
void SetCellCaption(const engine::Ref<engine::Text>& t, const std::string& s) {
  SetCaption(t, s);
  if (auto* text = t.get()) text->fontSize = s.size() > 9 ? 26.0f : s.size() > 7 ? 30.0f : 34.0f;
}

// Keys the window keeps for itself, and the pad's way out of the question.
bool IsCancel(engine::Scancode sc) {
  static const engine::Scancode escape = Input::DefaultScancodeOf(Input::KeyFromName("escape"));
  static const engine::Scancode back = Input::KeyFromName("pad back");
  return sc == escape || sc == back;
}
bool IsReserved(engine::Scancode sc) {
  static const engine::Scancode f11 = Input::DefaultScancodeOf(Input::KeyFromName("f11"));
  return sc == f11;
}

const char* PlayModeCaption(PlayMode m) {
  switch (m) {
    case PlayMode::Keyboard: return "KEYBOARD";
    case PlayMode::Touch: return "TOUCH";
    default: return "AUTO";
  }
}
}  // namespace

void ControlsMenu::OnEnable() { Refresh(); }

void ControlsMenu::Refresh() {
  for (const ActionRow& r : Controls::Rows()) {
    const size_t i = static_cast<size_t>(r.action);
    SetCellCaption(keyTexts[i], Controls::KeyLabel(r.action));
    SetCellCaption(padTexts[i], Controls::PadLabel(r.action));
  }
  SetCaption(playModeText, PlayModeCaption(Controls::StoredPlayMode()));
}

void ControlsMenu::Listen(Action a, bool pad) {
  // While the question is closing, the next Update will hide it, so a new one put up now would
  // vanish at once.
  if (closing_) return;
  PlaySound("buttonClick");
  listening_ = static_cast<int>(a);
  pad_ = pad;
  armed_ = false;
  const std::string caption = Controls::Row(a).caption;
  SetCaption(listenText, pad ? "Press a pad button for " + caption + "\n\nEsc or Back cancels"
                             : "Press a key for " + caption + "\n\nEsc cancels");
  Show(listenPrompt, true);
}

void ControlsMenu::Close() {
  listening_ = -1;
  closing_ = true;
}

void ControlsMenu::CancelListen() {
  // Also makes a second cancel silent, since Close has already set listening_ to -1.
  if (listening_ < 0) return;
  PlaySound("backButton");
  Close();
}

void ControlsMenu::Update() {
  if (closing_) {
    closing_ = false;
    Show(listenPrompt, false);
    return;
  }
  if (listening_ < 0) return;
  if (!armed_) {
    armed_ = true;
    return;
  }
  const Action a = static_cast<Action>(listening_);
  for (engine::Scancode sc : Input::ScancodesDown()) {
    // Tested before the device filter, so Escape also leaves a pad question and the pad's Back a
    // key question.
    if (IsCancel(sc)) {
      CancelListen();
      return;
    }
    // A reserved key or a press from the other device is passed over and the question stays up.
    if (IsReserved(sc) || engine::IsPadKey(sc) != pad_) continue;
    if (pad_)
      Controls::BindPad(a, sc);
    else
      Controls::BindKey(a, sc);
    PlaySound("buttonClick");
    Close();
    Refresh();
    return;
  }
}

void ControlsMenu::ResetButton() {
  PlaySound("buttonClick");
  Controls::ResetAll();
  Refresh();
}

void ControlsMenu::StepPlayMode(int step) {
  PlaySound("buttonClick");
  const int n = static_cast<int>(PlayMode::Count);
  // The remainder of a negative number is negative in C++, so n is added and the remainder taken
  // again: with n = 3, a step of -1 from 0 gives -1, then 2.
  const PlayMode m = static_cast<PlayMode>(((static_cast<int>(Controls::StoredPlayMode()) + step) % n + n) % n);
  Controls::SetPlayMode(m);
  // The listener gets the resolved choice, keyboard or not, rather than the stored mode.
  if (onPlayModeChanged) onPlayModeChanged(Controls::KeyboardPlay(m, Input::TouchscreenPresent()));
  Refresh();
}

void ControlsMenu::PlayModeNextButton() { StepPlayMode(1); }
void ControlsMenu::PlayModePrevButton() { StepPlayMode(-1); }

void ControlsMenu::WriteState(nlohmann::json& out) const {
  out["listening"] = listening_ >= 0 ? Controls::Row(static_cast<Action>(listening_)).name : "";
  out["listeningPad"] = listening_ >= 0 && pad_;
  out["playMode"] = PlayModeName(Controls::StoredPlayMode());
}

}  // namespace zanshin
