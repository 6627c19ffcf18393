#pragma once
// An interface rectangle placed relative to its parent's rectangle.
//
// Canvas space: canvas units (the reference resolution, see Canvas), origin at the
// canvas's bottom-left corner, y up, so anchors (0, 0) are the parent's bottom-left
// corner and (1, 1) its top-right, like the screen's safe area. The rectangle's
// corners are the anchor points plus offsetMin / offsetMax; the pivot (fractions of
// the rectangle) is the point the object's transform scales about. The object's
// transform adds on top: localPosition (x, y) moves the rectangle, localScale (x, y)
// scales it and everything below it about the pivot. An object without a
// RectTransform under a canvas passes its parent's rectangle through.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/render/Painter.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 offsetMin{-50.0f};
  glm::vec2 offsetMax{50.0f};

  // The pivot's position relative to the anchors' reference point, and the size
  // beyond the anchors' span (offsets written the other way).
  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 p);
  glm::vec2 sizeDelta() const;
  void SetSizeDelta(glm::vec2 s);
  // Anchors on the whole parent, offsets zero.
  void Stretch();
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // The rectangle in its own space: origin at the pivot, unscaled (x, y = bottom-left).
  RectF rect() const;
  // The rectangle in canvas space, scales applied.
  RectF worldRect() const;
  // The product of the scales above and including this object.
  glm::vec2 worldScale() const;
  // Point in canvas space.
  bool Contains(glm::vec2 canvasPoint) const { return worldRect().Contains(canvasPoint); }
  // The canvas this rectangle belongs to (nearest ancestor with a Canvas), or null.
  Canvas* canvas() const;
};

// How an object's own space maps into canvas space: canvas = origin + scale * local;
// `local` is the object's rectangle in its own space.
struct UiFrame {
  glm::vec2 origin{0.0f};
  glm::vec2 scale{1.0f};
  RectF local;
  RectF World() const;
};
UiFrame ComputeUiFrame(const SceneObject& obj);
// The steps ComputeUiFrame takes: a canvas's own frame, and the frame of `obj` (whose
// rectangle is `rt`) inside its parent's.
UiFrame CanvasUiFrame(glm::vec2 canvasSize);
UiFrame ChildUiFrame(const UiFrame& parent, const SceneObject& obj, const RectTransform& rt);

}  // namespace engine
