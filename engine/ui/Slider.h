#pragma once
// A horizontal slider with a value from 0 (left) to 1 (right). Pressing puts the
// value under the pointer and dragging follows it (no drag threshold);
// onPointerDown / onPointerUp report the press and the release. The value is read
// along the slider's own rectangle; fillRect (stretched to the value) and
// handleRect (placed at it) show it.
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public PointerDownHandler, public PointerUpHandler, public DragHandler {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  float value() const { return value_; }
  // Clamped to 0..1; raises onValueChanged when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);

  void Awake() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  bool UsesDragThreshold() const override { return false; }

 private:
  void SetFromPointer(glm::vec2 screenPixels);
  void UpdateVisuals();
  float value_ = 1.0f;
};

}  // namespace engine
