#pragma once
// A vertical scroll area: its own rectangle is the viewport, `content` the taller
// rectangle moved inside it. Dragging moves the content with the finger; the content
// is kept so that its top is never below the viewport's top and its bottom never
// above the viewport's bottom (a content shorter than the viewport sits at the top).
// While `vertical` is off the area takes no drags, so they reach a pager above it.
// Everything below the area is clipped to the viewport.
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public DragHandler {
 public:
  Ref<RectTransform> content;
  bool vertical = true;

  // 1 with the content's top at the viewport's top, 0 at its bottom end; 1 when the
  // content fits.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  // Moves the content up by dy canvas units (down for a negative dy), in range: the
  // mouse wheel's way of scrolling.
  void ScrollBy(float dy);
  // Pulls the content back into range.
  void Clamp();
  void OnEnable() override;
  void OnDisable() override;

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  bool WantsDrag() const override { return vertical && content.exists() && isActiveAndEnabled(); }

 private:
  // Moves the content so that its top edge is at `top` (canvas space), in range.
  void PlaceContentTop(float top);
  float dragStartTop_ = 0.0f;
};

}  // namespace engine
