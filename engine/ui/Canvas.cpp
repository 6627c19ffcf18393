/*
 * Scales interface trees to the screen, lays them out, draws them and finds the object under a
 * pointer. Layout, drawing and hit tests share Walk, so they agree on order, skipped subtrees and
 * clipping: the last match of a walk is the one on top. Enabled canvases register in a static
 * list, which ActiveCanvases filters and sorts bottom first and RaycastAll reads backwards.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

std::optional<RectF> g_safeArea;

// Blending logarithms makes doubling and halving cancel out. A 3840x1080 screen against 1920x1080
// gives lw = 1 and lh = 0, so match 0.5 yields 2^0.5, about 1.41. Sizes of zero or less return 1,
// which keeps log2 finite and gives callers a usable divisor.
float ScaleFor(glm::vec2 screen, glm::vec2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float lw = std::log2(screen.x / reference.x);
  const float lh = std::log2(screen.y / reference.y);
  const float m = std::clamp(match, 0.0f, 1.0f);
  return std::exp2(lw + (lh - lw) * m);
}

// Rectangles that do not meet give zero width or height, never a negative one: spans 0..10 and
// 20..30 give x = 20, w = 0.
RectF Intersect(const RectF& a, const RectF& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Clips(const SceneObject& o) {
  auto* s = o.GetComponent<ScrollRect>();
  return s && s->enabled();
}

// Visits a canvas's tree in draw order: enter(obj, clip) before the children, leave
// after them. Inactive subtrees and nested canvases are skipped.
template <class Enter, class Leave>
void Walk(const SceneObject& obj, bool isRoot, std::optional<RectF> clip, Enter&& enter, Leave&& leave) {
  if (!obj.activeInHierarchy()) return;
  // The starting object carries a Canvas itself, so without isRoot the walk would end there.
  if (!isRoot && obj.GetComponent<Canvas>()) return;
  enter(obj, clip);
  std::optional<RectF> childClip = clip;
  if (Clips(obj)) {
    const RectF r = ComputeUiFrame(obj).World();
    // Only the children get the narrowed clip; the scroll view's own graphics answer to the clip
    // from above. Nested views intersect, so an inner one cannot show beyond an outer one.
    childClip = clip ? Intersect(*clip, r) : r;
  }
  for (auto* child : obj.children()) Walk(*child, false, childClip, enter, leave);
  leave(obj);
}

}  // namespace

float Canvas::scaleFactor() const { return ScaleFor(screenSize(), referenceResolution, matchWidthOrHeight); }

glm::vec2 Canvas::canvasSize() const { return screenSize() / scaleFactor(); }

RectF Canvas::CanvasToPainter(const RectF& r) const {
  const float s = scaleFactor();
  const float screenH = screenSize().y;
  // The painter's y runs down, so the rectangle's top edge becomes its y. At scale 1 on a screen
  // 1080 high, y = 100 and h = 50 give 1080 - 150 = 930.
  return {r.x * s, screenH - (r.y + r.h) * s, r.w * s, r.h * s};
}

namespace {
std::vector<const Component*>& LayoutComponents() {
  static std::vector<const Component*> list;
  return list;
}
}  // namespace

void Canvas::NoteLayoutComponent(const Component* c, bool on) {
  if (on)
    LayoutComponents().push_back(c);
  else
    std::erase(LayoutComponents(), c);
}

// The list is shared by the whole process, so one switched-on layout component makes every canvas
// that is asked walk its tree.
void Canvas::UpdateLayout() {
  // The walk only acts on switched-on groups and scroll views of active objects, and
  // every one of those is in the list.
  if (LayoutComponents().empty()) return;
  Walk(
      gameObject(), true, std::nullopt,
      [&](const SceneObject& o, const std::optional<RectF>&) {
        for (auto* g : o.GetComponents<VerticalLayoutGroup>())
          if (g->enabled()) g->SetLayout();
      },
      [&](const SceneObject& o) {
        // After the content's own layout, so its size is final.
        for (auto* s : o.GetComponents<ScrollRect>())
          if (s->enabled()) s->Clamp();
      });
}

void Canvas::Draw(Painter& painter) const {
  const float s = scaleFactor();
  Walk(
      gameObject(), true, std::nullopt,
      [&](const SceneObject& o, const std::optional<RectF>&) {
        const RectF r = CanvasToPainter(ComputeUiFrame(o).World());
        for (auto* g : o.GetComponents<Graphic>())
          if (g->enabled()) g->Draw(painter, r, s);
        // Pushed after the object's own graphics and popped in leave, once the children are drawn.
        // Both ends ask Clips, so a ScrollRect must not be switched on or off during the walk, or
        // pushes and pops stop matching.
        if (Clips(o)) painter.PushClip(r);
      },
      [&](const SceneObject& o) {
        if (Clips(o)) painter.PopClip();
      });
}

SceneObject* Canvas::Raycast(glm::vec2 screenPixels) const {
  const glm::vec2 p = ScreenToCanvas(screenPixels);
  const SceneObject* top = nullptr;
  Walk(
      gameObject(), true, std::nullopt,
      [&](const SceneObject& o, const std::optional<RectF>& clip) {
        // Tested before the clip, because a blocker counts even inside a scroll view that does not
        // contain the point. Later matches overwrite top, so a graphic drawn after the blocker
        // still wins.
        for (auto* b : o.GetComponents<InputBlocker>())
          if (b->enabled()) top = &o;
        if (clip && !clip->Contains(p)) return;
        for (auto* g : o.GetComponents<Graphic>())
          if (g->enabled() && g->raycastTarget && ComputeUiFrame(o).World().Contains(p)) top = &o;
      },
      [](const SceneObject&) {});
  return const_cast<SceneObject*>(top);
}

namespace {
// The enabled canvases of active objects, as they were switched on.
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> list;
  return list;
}
}  // namespace

void Canvas::OnEnable() { Enabled().push_back(this); }
void Canvas::OnDisable() { std::erase(Enabled(), this); }

std::vector<Canvas*> Canvas::ActiveCanvases() {
  if (!Engine::Exists()) return {};
  // Asked every frame, and the canvases seldom change: the order is worked out again
  // only when the canvases found, their numbers or their sort orders differ from the
  // last time.
  struct Key {
    Canvas* canvas;
    // Tells a new canvas apart from a destroyed one whose address it reuses.
    uint64_t id;
    int sortOrder;
    bool operator==(const Key&) const = default;
  };
  static std::vector<Key> found, last;
  static std::vector<Canvas*> order;
  found.clear();
  for (Canvas* c : Enabled())
    if (c->enabled() && c->gameObject().activeInHierarchy() && !c->gameObject().isDestroying())
      found.push_back({c, c->gameObject().id(), c->sortOrder});
  if (found != last) {
    std::swap(found, last);
    order.clear();
    for (const Key& k : last) order.push_back(k.canvas);
    // Creation order first (objects are numbered as they are made), then the sort order.
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->gameObject().id() < b->gameObject().id(); });
    // A stable sort keeps id order among equals: ids 5, 7, 9 with sort orders 1, 0, 0 come out as
    // 7, 9, 5.
    std::stable_sort(order.begin(), order.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  }
  return order;
}

SceneObject* Canvas::RaycastAll(glm::vec2 screenPixels) {
  auto canvases = ActiveCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (SceneObject* hit = (*it)->Raycast(screenPixels)) return hit;
  return nullptr;
}

glm::vec2 Canvas::screenSize() { return Input::screenSize(); }

RectF Canvas::safeArea() {
  if (g_safeArea) return *g_safeArea;
  const glm::vec2 s = screenSize();
  return {0.0f, 0.0f, s.x, s.y};
}
void Canvas::SetSafeArea(const RectF& r) { g_safeArea = r; }
void Canvas::ResetSafeArea() { g_safeArea.reset(); }

// The numbers match the field defaults of Canvas and have to change together with them.
glm::vec2 Canvas::DefaultCanvasSize() { return screenSize() / ScaleFor(screenSize(), {1920.0f, 1080.0f}, 0.5f); }

}  // namespace engine
