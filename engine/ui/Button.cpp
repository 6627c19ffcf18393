#include "engine/ui/Button.h"

#include "engine/ui/InputBlocker.h"

namespace engine {

bool Button::OnPointerClick() {
  if (!IsInteractable() || InputBlocker::IsBlocking()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerDown(const PointerEventData&) {
  if (!IsInteractable()) return;
  SetPressed(true);
  onPointerDown.Invoke();
}

void Button::OnPointerUp(const PointerEventData&) {
  // A release is reported even if the button stopped being interactable meanwhile,
  // so whatever the press started can end.
  if (!isPressed()) return;
  SetPressed(false);
  onPointerUp.Invoke();
}

}  // namespace engine
