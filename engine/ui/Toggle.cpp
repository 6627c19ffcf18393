/*
 * Flips a stored state on click and enables or disables the check graphic to match; the graphic
 * follows isOn_, never the reverse.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/InputBlocker.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
  if (value == isOn_) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

bool Toggle::OnPointerClick() {
  // Returns false when the click is refused, leaving state and listeners untouched.
  if (!IsInteractable() || InputBlocker::IsBlocking()) return false;
  SetIsOn(!isOn_);
  return true;
}

void Toggle::OnPointerDown(const PointerEventData&) {
  if (IsInteractable()) SetPressed(true);
}
// Not tied to IsInteractable, so a toggle switched off during a press still loses its pressed
// tint.
void Toggle::OnPointerUp(const PointerEventData&) { SetPressed(false); }

}  // namespace engine
