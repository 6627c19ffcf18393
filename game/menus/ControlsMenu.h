#pragma once
// The Controls page: each action of play with its key and its pad button, each shown
// on a button that asks for a new one. Picking a cell puts the question up; the next
// key (for a key cell) or pad button (for a pad cell) becomes the binding, taken from
// any action that had it in exchange. Escape, the pad's Back or a click on the
// question cancels. RESET puts every binding back. The page also chooses how runs are
// played: keyboard, touch, or auto (touch on a touchscreen).
//
//   Listen(action, pad)     a cell's button: wait for the new key or pad button
//   CancelListen()          leave the question, nothing bound
//   ResetButton()           every action back to its default binding
//   PlayModeNextButton() / PlayModePrevButton()
#include <array>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/shared/Controls.h"

namespace zanshin {

class ControlsMenu : public engine::Component {
 public:
  std::array<engine::Ref<engine::Text>, kActionCount> keyTexts, padTexts;
  engine::Ref<engine::SceneObject> listenPrompt;  // the question, over the page
  engine::Ref<engine::Text> listenText;
  engine::Ref<engine::Text> playModeText;
  // Told the session's new way of playing when the player changes it here.
  std::function<void(bool keyboard)> onPlayModeChanged;

  void OnEnable() override;
  void Update() override;

  void Listen(Action a, bool pad);
  void CancelListen();
  void ResetButton();
  void PlayModeNextButton();
  void PlayModePrevButton();
  // The cells' and the play mode's captions from the bindings in force.
  void Refresh();
  bool IsListening() const { return listening_ >= 0; }

  std::string_view StateKey() const override { return "ControlsMenu"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  void StepPlayMode(int step);
  void Close();
  int listening_ = -1;  // the action waited for, or -1
  bool pad_ = false;
  bool armed_ = false;    // the press that picked the cell is not its answer
  bool closing_ = false;  // the question goes at the next frame, once its key is spent
};

}  // namespace zanshin
