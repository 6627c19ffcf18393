/*
 * Stacks the active children that have a RectTransform from top to bottom, by overwriting their
 * anchors and offsets. SetLayout measures the column with preferredHeight, picks the starting edge
 * from childAlignment and then walks the same child list, so measuring and placing agree.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Inactive children are left out and so take up neither height nor spacing.
std::vector<RectTransform*> LaidOut(const SceneObject& o) {
  std::vector<RectTransform*> out;
  for (auto* child : o.children())
    if (child->activeSelf())
      if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

int Column(TextAlign a) {  // 0 left, 1 centre, 2 right
  switch (a) {
    case TextAlign::UpperCenter:
    case TextAlign::MiddleCenter:
    case TextAlign::LowerCenter: return 1;
    case TextAlign::UpperRight:
    case TextAlign::MiddleRight:
    case TextAlign::LowerRight: return 2;
    default: return 0;
  }
}
int Row(TextAlign a) {  // 0 top, 1 middle, 2 bottom
  switch (a) {
    case TextAlign::MiddleLeft:
    case TextAlign::MiddleCenter:
    case TextAlign::MiddleRight: return 1;
    case TextAlign::LowerLeft:
    case TextAlign::LowerCenter:
    case TextAlign::LowerRight: return 2;
    default: return 0;
  }
}

}  // namespace

float VerticalLayoutGroup::preferredHeight() const {
  const auto children = LaidOut(gameObject());
  float h = padding.top + padding.bottom;
  for (auto* rt : children) h += rt->rect().h;
  // Spacing lies between children only: three children get two gaps. The test for empty keeps
  // size() - 1 from wrapping around.
  if (!children.empty()) h += spacing * static_cast<float>(children.size() - 1);
  return h;
}

void VerticalLayoutGroup::SetLayout() {
  auto* own = GetComponent<RectTransform>();
  const RectF area = own ? own->rect() : ComputeUiFrame(gameObject()).local;
  const float innerW = area.w - padding.left - padding.right;
  const float innerH = area.h - padding.top - padding.bottom;
  const float total = preferredHeight() - padding.top - padding.bottom;
  const int row = Row(childAlignment), col = Column(childAlignment);

  // Measured from the area's top edge, with y up, so values below it are negative. For a middle
  // row with top padding 10, innerH 300 and total 100, the first top is -10 - 100 = -110.
  float top = -padding.top - (row == 0 ? 0.0f : row == 1 ? (innerH - total) * 0.5f : innerH - total);
  for (RectTransform* rt : LaidOut(gameObject())) {
    // Read before the anchors change, because a stretched child's size depends on them. This size
    // is unscaled, so a child's localScale does not affect the spacing.
    const RectF r = rt->rect();
    const float w = childForceExpandWidth ? innerW : r.w;
    const float h = r.h;
    const float left = padding.left + (col == 0 ? 0.0f : col == 1 ? (innerW - w) * 0.5f : innerW - w);
    // Both anchors at the parent's top-left corner make the offsets span the full size, so a
    // repeated layout reads back the same height.
    rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
    rt->offsetMin = {left, top - h};
    rt->offsetMax = {left + w, top};
    top -= h + spacing;
  }
}

void VerticalLayoutGroup::OnEnable() { Canvas::NoteLayoutComponent(this, true); }
void VerticalLayoutGroup::OnDisable() { Canvas::NoteLayoutComponent(this, false); }

}  // namespace engine
