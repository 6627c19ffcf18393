/*
 * Resolves anchors, offsets and pivots into rectangles. No result is cached: rect, worldRect and
 * worldScale each call ComputeUiFrame, which climbs the parents to the nearest Canvas and composes
 * the frames on the way back down. A change to an ancestor therefore shows in the next query, at
 * the cost of a climb per query. Anchored position and size are not stored either; their accessors
 * read and rewrite offsetMin and offsetMax.
 */
#include "engine/ui/RectTransform.h"

#include <glm/common.hpp>

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

glm::vec2 RectTransform::anchoredPosition() const {
  // offsetMin = p - size * pivot; offsetMax = p + size * (1 - pivot).
  return offsetMin + (offsetMax - offsetMin) * pivot;
}
void RectTransform::SetAnchoredPosition(glm::vec2 p) {
  const glm::vec2 d = p - anchoredPosition();
  offsetMin += d;
  offsetMax += d;
}
glm::vec2 RectTransform::sizeDelta() const { return offsetMax - offsetMin; }
// Resizes about the pivot, which stays put: with pivot 0.5, position 0 and s = 100, the offsets
// become -50 and 50.
void RectTransform::SetSizeDelta(glm::vec2 s) {
  const glm::vec2 p = anchoredPosition();
  offsetMin = p - s * pivot;
  offsetMax = p + s * (glm::vec2(1.0f) - pivot);
}
void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  offsetMin = offsetMax = glm::vec2(0.0f);
}

RectF RectTransform::rect() const { return ComputeUiFrame(gameObject()).local; }
RectF RectTransform::worldRect() const { return ComputeUiFrame(gameObject()).World(); }
glm::vec2 RectTransform::worldScale() const { return ComputeUiFrame(gameObject()).scale; }
Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

RectF UiFrame::World() const {
  const glm::vec2 a = origin + scale * glm::vec2(local.x, local.y);
  const glm::vec2 b = origin + scale * glm::vec2(local.x + local.w, local.y + local.h);
  // A negative scale swaps the corners, so they are sorted again to keep width and height from
  // going negative.
  const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

UiFrame CanvasUiFrame(glm::vec2 size) { return {glm::vec2(0.0f), glm::vec2(1.0f), {0.0f, 0.0f, size.x, size.y}}; }

UiFrame ComputeUiFrame(const SceneObject& obj) {
  // A canvas ends the climb, so its own transform and parents do not count.
  if (auto* c = obj.GetComponent<Canvas>()) return CanvasUiFrame(c->canvasSize());
  const UiFrame parent = obj.parent() ? ComputeUiFrame(*obj.parent()) : CanvasUiFrame(Canvas::DefaultCanvasSize());
  const auto* rt = obj.GetComponent<RectTransform>();
  if (!rt) return parent;
  return ChildUiFrame(parent, obj, *rt);
}

UiFrame ChildUiFrame(const UiFrame& parent, const SceneObject& obj, const RectTransform& rtRef) {
  const RectTransform* rt = &rtRef;
  const RectF& pr = parent.local;
  const glm::vec2 pMin(pr.x, pr.y), pSize(pr.w, pr.h);
  // Along x, a parent with x = -100 and w = 200, anchorMin 0.5 and offsetMin -50 give lo = -100 +
  // 100 - 50 = -50.
  const glm::vec2 lo = pMin + rt->anchorMin * pSize + rt->offsetMin;
  const glm::vec2 hi = pMin + rt->anchorMax * pSize + rt->offsetMax;
  const glm::vec2 size = hi - lo;
  const glm::vec3& lp = obj.transform.localPosition;
  const glm::vec2 pivotInParent = lo + rt->pivot * size + glm::vec2(lp.x, lp.y);
  const glm::vec2 scale(obj.transform.localScale.x, obj.transform.localScale.y);

  UiFrame f;
  f.origin = parent.origin + parent.scale * pivotInParent;
  f.scale = parent.scale * scale;
  // The origin sits at the pivot, so children scale about it; size 100 with pivot 0.5 spans -50 to
  // 50.
  f.local = {-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
  return f;
}

}  // namespace engine
