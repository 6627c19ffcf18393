/*
 * Keeps a screen's interface inside the safe area by turning the area's pixel rectangle into
 * anchor fractions, and shrinks rows that no longer fit their parent. The canvas component sorts
 * its children once, on waking, and puts a panel between itself and those that must stay clear of
 * the edges. The panel sizes itself on waking and then follows the detector while enabled.
 */
#include "game/menus/SafeAreaPanel.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "game/menus/SafeAreaDetector.h"

namespace zanshin {

void SafeAreaPanel::Awake() {
  if (auto* rt = GetComponent<engine::RectTransform>()) _rectTransform = rt->ref<engine::RectTransform>();
  RefreshPanel(SafeAreaDetector::CurrentSafeArea());
}

void SafeAreaPanel::OnEnable() {
  // The entry is keyed by this, which is how OnDisable finds it again; the lambda holds a bare
  // this, so it must be removed before the panel goes.
  SafeAreaDetector::OnSafeAreaChanged.Add(this, [this](const engine::RectF& r) { RefreshPanel(r); });
}

void SafeAreaPanel::OnDisable() { SafeAreaDetector::OnSafeAreaChanged.Remove(this); }

void SafeAreaPanel::RefreshPanel(const engine::RectF& r) {
  auto* rt = _rectTransform.get();
  const glm::vec2 screen = engine::Canvas::screenSize();
  if (!rt || screen.x <= 0.0f || screen.y <= 0.0f) return;
  // On a 2000 pixel wide screen, an area with x 100 and w 1800 gives anchors 0.05 and 0.95.
  rt->anchorMin = {r.x / screen.x, r.y / screen.y};
  rt->anchorMax = {(r.x + r.w) / screen.x, (r.y + r.h) / screen.y};
}

float FitWidth::ScaleFor(float available, float designWidth) {
  // Written as negated tests so that NaN also ends in a scale of 1.
  if (!(available > 0.0f) || !(designWidth > 0.0f)) return 1.0f;
  // 1440 available for a 1920 design gives 0.75; a wider parent never enlarges the row.
  return available < designWidth ? available / designWidth : 1.0f;
}

void FitWidth::Update() {
  const engine::SceneObject* parent = gameObject().parent();
  const auto* prt = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  if (!prt) return;
  const float s = ScaleFor(prt->rect().w, designWidth);
  transform().localScale = {s, s, 1.0f};
}

namespace {
// A full-screen picture with nothing on it or in it to press.
bool Bleeds(const engine::SceneObject& o) {
  const auto* rt = o.GetComponent<engine::RectTransform>();
  if (!rt || !o.children().empty() || o.GetComponent<engine::Selectable>() || !o.GetComponent<engine::Image>())
    return false;
  return rt->anchorMin == glm::vec2(0.0f) && rt->anchorMax == glm::vec2(1.0f) && rt->offsetMin == glm::vec2(0.0f) &&
         rt->offsetMax == glm::vec2(0.0f);
}
}  // namespace

void SafeAreaCanvas::Awake() {
  engine::SceneObject& canvas = gameObject();
  const engine::SceneObject* focusFrame = nullptr;
  if (auto* nav = GetComponent<engine::KeyboardNavigation>())
    if (auto* f = nav->focusFrame.get()) focusFrame = &f->gameObject();
  // Copied before the panel exists: SetParent changes the canvas's own list during the loop, and
  // the panel must not be moved into itself.
  const std::vector<engine::SceneObject*> content = canvas.children();

  engine::SceneObject* panel = engine::Engine::Get().CreateObject("SafeArea", &canvas);
  panel->layer = canvas.layer;
  panel->AddComponent<engine::RectTransform>()->Stretch();
  panel->AddComponent<SafeAreaPanel>();
  for (engine::SceneObject* o : content)
    if (o != focusFrame && !Bleeds(*o)) o->SetParent(panel, false);
  // Last under the canvas, so it is drawn over the panel's buttons.
  if (focusFrame) {
    auto* f = const_cast<engine::SceneObject*>(focusFrame);
    // Going through the panel and back makes the frame a newly added child of the canvas, behind
    // the panel in the list.
    f->SetParent(panel, false);
    f->SetParent(&canvas, false);
  }
}

}  // namespace zanshin
