/*
 * Keeps a value in 0..1 and shows it by moving the anchors of the fill and the handle. Pointer
 * input goes through SetFromPointer to SetValue, so dragging raises the same change event as a
 * call from code.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after clamping, so SetValue(1.5) on a slider already at 1 raises nothing.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = std::clamp(v, 0.0f, 1.0f);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin = {0.0f, 0.0f};
    f->anchorMax = {value_, 1.0f};
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin = {value_, 0.0f};
    h->anchorMax = {value_, 1.0f};
  }
}

void Slider::Awake() {
  Selectable::Awake();
  UpdateVisuals();
}

void Slider::SetFromPointer(glm::vec2 screenPixels) {
  auto* rt = GetComponent<RectTransform>();
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  if (!rt || !canvas) return;
  const RectF r = rt->worldRect();
  // Guards the division below against an empty rectangle.
  if (r.w <= 0.0f) return;
  const glm::vec2 p = canvas->ScreenToCanvas(screenPixels);
  // With r.x = 100 and r.w = 200, a pointer at x = 150 gives 0.25; positions beyond the ends are
  // clamped by SetValue.
  SetValue((p.x - r.x) / r.w);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  SetPressed(true);
  SetFromPointer(e.position);
  onPointerDown.Invoke();
}

void Slider::OnDrag(const PointerEventData& e) {
  if (isPressed() && IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnPointerUp(const PointerEventData&) {
  if (!isPressed()) return;
  SetPressed(false);
  onPointerUp.Invoke();
}

}  // namespace engine
