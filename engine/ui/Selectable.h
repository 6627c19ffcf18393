#pragma once
// What buttons, toggles and sliders share: the interactable switch and the tint of
// the target graphic (normal, pressed, disabled).
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component {
 public:
  bool interactable = true;
  // Tinted by state; the Graphic on the same object unless set.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor = Color::FromRGBA8(200, 200, 200);
  Color disabledColor = Color::FromRGBA8(200, 200, 200, 128);

  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return pressed_; }
  // The tint for the current state.
  Color stateColor() const;

  void Awake() override;
  void Update() override { ApplyTint(); }
  void OnDisable() override;

 protected:
  void SetPressed(bool p);
  void ApplyTint();

 private:
  bool pressed_ = false;
};

}  // namespace engine
