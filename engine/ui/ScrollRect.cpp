/*
 * Scrolls by rewriting the content's vertical offsets. Dragging, ScrollBy, Clamp and the
 * normalized setter each work out a wanted top edge in canvas space and hand it to
 * PlaceContentTop, which alone enforces the range. No scroll position is stored; it is read back
 * from the two rectangles, so it follows layout changes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {
namespace {

float Top(const RectF& r) { return r.y + r.h; }

}  // namespace

void ScrollRect::PlaceContentTop(float top) {
  RectTransform* c = content.get();
  if (!c) return;
  const RectF view = ComputeUiFrame(gameObject()).World();
  const RectF rc = c->worldRect();
  const float overflow = std::max(0.0f, rc.h - view.h);
  // With the viewport's top at 400 and height 300, a content 500 high overflows by 200, so its top
  // may lie from 400 to 600; at 600 its bottom is at 100, level with the viewport's.
  const float wanted = std::clamp(top, Top(view), Top(view) + overflow);
  // Canvas-space movement in the content's anchoring units.
  const SceneObject* parent = c->gameObject().parent();
  // Offsets are scaled by the parent's frame, not by the content's own scale.
  const float unit = parent ? ComputeUiFrame(*parent).scale.y : 1.0f;
  if (unit == 0.0f) return;
  const float dy = (wanted - Top(rc)) / unit;
  c->offsetMin.y += dy;
  c->offsetMax.y += dy;
}

void ScrollRect::ScrollBy(float dy) {
  if (RectTransform* c = content.get()) PlaceContentTop(Top(c->worldRect()) + dy);
}

void ScrollRect::Clamp() {
  if (RectTransform* c = content.get()) PlaceContentTop(Top(c->worldRect()));
}

float ScrollRect::verticalNormalizedPosition() const {
  RectTransform* c = content.get();
  if (!c) return 1.0f;
  const RectF view = ComputeUiFrame(gameObject()).World();
  const RectF rc = c->worldRect();
  const float overflow = rc.h - view.h;
  if (overflow <= 0.0f) return 1.0f;
  // An overflow of 200 with the content moved up by 50 gives 1 - 50 / 200 = 0.75.
  return std::clamp(1.0f - (Top(rc) - Top(view)) / overflow, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  RectTransform* c = content.get();
  if (!c) return;
  const RectF view = ComputeUiFrame(gameObject()).World();
  const float overflow = std::max(0.0f, c->worldRect().h - view.h);
  PlaceContentTop(Top(view) + (1.0f - std::clamp(v, 0.0f, 1.0f)) * overflow);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  if (RectTransform* c = content.get()) dragStartTop_ = Top(c->worldRect());
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  if (!vertical || !content) return;
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  const float s = canvas ? canvas->scaleFactor() : 1.0f;
  // Measured from the press and the starting top rather than added up per move, so clamping at an
  // end loses no finger movement. Pointer positions are in screen pixels, hence the division.
  PlaceContentTop(dragStartTop_ + (e.position.y - e.pressPosition.y) / s);
}

void ScrollRect::OnEnable() { Canvas::NoteLayoutComponent(this, true); }
void ScrollRect::OnDisable() { Canvas::NoteLayoutComponent(this, false); }

}  // namespace engine
