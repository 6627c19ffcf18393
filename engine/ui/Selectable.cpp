/*
 * Derives the tint from interactable and pressed_ and writes it to the target graphic; Update
 * repeats this, so plain writes to interactable or the colours show without a setter.
 */
#include "engine/ui/Selectable.h"

namespace engine {

Color Selectable::stateColor() const {
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::Awake() {
  if (!targetGraphic)
    if (auto* g = GetComponent<Graphic>()) targetGraphic = g->ref<Graphic>();
  ApplyTint();
}

void Selectable::OnDisable() {
  // A disabled component receives no PointerUp, so the press is dropped here.
  pressed_ = false;
  ApplyTint();
}

void Selectable::SetPressed(bool p) {
  pressed_ = p;
  ApplyTint();
}

void Selectable::ApplyTint() {
  if (Graphic* g = targetGraphic.get()) g->tint = stateColor();
}

}  // namespace engine
