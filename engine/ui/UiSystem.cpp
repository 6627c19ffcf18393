/*
 * Lays out the canvases, turns touches into handler calls and draws. Each finger has an entry in
 * pointers_, made by Press, updated by Move and removed by Release, which holds the objects chosen
 * at press time for the press, the click and the drag. Those are held as Refs and looked up again
 * before use, since a handler may change the scene. Layout comes before the touches so that
 * raycasts meet current rectangles.
 */
#include "engine/ui/UiSystem.h"

#include <glm/geometric.hpp>

#include <set>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

bool Live(const Component* c) { return c && c->isActiveAndEnabled(); }

// Collects the handlers before any is called; liveness is tested here, at collection, and not
// again between calls. A handler that is not a Component is skipped.
template <class H>
std::vector<H*> HandlersOn(const SceneObject* o) {
  std::vector<H*> out;
  if (!o || !o->activeInHierarchy()) return out;
  for (auto* h : o->GetComponents<H>())
    if (Live(dynamic_cast<Component*>(h))) out.push_back(h);
  return out;
}

// The object itself or its nearest ancestor with a live handler of type H.
template <class H>
SceneObject* HandlerObject(SceneObject* o) {
  for (; o; o = o->parent())
    if (!HandlersOn<H>(o).empty()) return o;
  return nullptr;
}

// Handlers that decline through WantsDrag are passed over, so a ScrollRect with vertical off lets
// an ancestor take the drag.
SceneObject* DragObject(SceneObject* o) {
  for (; o; o = o->parent())
    for (auto* h : HandlersOn<DragHandler>(o))
      if (h->WantsDrag()) return o;
  return nullptr;
}

// One handler that refuses the threshold turns it off for the whole object.
bool UsesThreshold(SceneObject* o) {
  for (auto* h : HandlersOn<DragHandler>(o))
    if (!h->UsesDragThreshold()) return false;
  return true;
}

Ref<SceneObject> RefOf(SceneObject* o) { return o ? o->ref() : Ref<SceneObject>(); }

PointerEventData Data(int id, glm::vec2 pos, glm::vec2 press, glm::vec2 delta) { return {id, pos, press, delta}; }

}  // namespace

void UiSystem::LayoutAll() {
  for (Canvas* c : Canvas::ActiveCanvases()) c->UpdateLayout();
}

void UiSystem::DrawAll(Painter& painter) {
  for (Canvas* c : Canvas::ActiveCanvases()) {
    c->UpdateLayout();
    c->Draw(painter);
  }
}

void UiSystem::BeginFrame() {
  LayoutAll();
  std::set<int> seen;
  for (const Touch& t : Input::touches()) {
    seen.insert(t.fingerId);
    switch (t.phase) {
      case TouchPhase::Began: Press(t.fingerId, t.position); break;
      case TouchPhase::Moved: Move(t.fingerId, t.position, t.deltaPosition); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: Release(t.fingerId, t.position, t.deltaPosition, false); break;
      case TouchPhase::Canceled: Release(t.fingerId, t.position, t.deltaPosition, true); break;
    }
  }
  // Fingers that vanished without an end (input reset) end as canceled.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    const int id = it->first;
    const glm::vec2 last = it->second.lastPosition;
    // Release erases this entry, so the iterator moves on first; erasing from a map leaves its
    // other iterators valid.
    ++it;
    if (!seen.count(id)) Release(id, last, glm::vec2(0.0f), true);
  }
}

void UiSystem::Press(int id, glm::vec2 pos) {
  // A second Began for a finger still held first ends the old press as canceled, so its object
  // still gets a PointerUp.
  if (pointers_.count(id)) Release(id, pointers_[id].lastPosition, glm::vec2(0.0f), true);
  SceneObject* hit = Canvas::RaycastAll(pos);
  Pointer p;
  p.pressPosition = p.lastPosition = pos;
  SceneObject* down = HandlerObject<PointerDownHandler>(hit);
  p.pressed = RefOf(down);
  p.click = RefOf(HandlerObject<PointerClickHandler>(hit));
  p.drag = RefOf(DragObject(hit));
  // Stored before the handlers run, so the entry already exists while they do.
  pointers_[id] = p;
  const PointerEventData e = Data(id, pos, pos, glm::vec2(0.0f));
  for (auto* h : HandlersOn<PointerDownHandler>(down)) h->OnPointerDown(e);
}

void UiSystem::Move(int id, glm::vec2 pos, glm::vec2 delta) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  p.lastPosition = pos;
  SceneObject* drag = p.drag.get();
  if (!drag) return;
  const PointerEventData e = Data(id, pos, p.pressPosition, delta);
  if (!p.dragging) {
    // Leaves dragging false, so the distance is tested again on the next move, still from the
    // press position.
    if (UsesThreshold(drag) && glm::length(pos - p.pressPosition) < DragHandler::kDragThreshold) return;
    p.dragging = true;
    // A button inside a ScrollRect gets its PointerUp here and loses its click, while a Slider,
    // being both the pressed and the dragged object, keeps its press.
    if (p.pressed.get() != drag) {
      // Another object takes the drag: the press ends here and is no click.
      SceneObject* pressed = p.pressed.get();
      p.pressed.reset();
      p.click.reset();
      for (auto* h : HandlersOn<PointerUpHandler>(pressed)) h->OnPointerUp(e);
    }
    for (auto* h : HandlersOn<DragHandler>(drag)) h->OnBeginDrag(e);
  }
  // The Ref is read again because OnBeginDrag may have ended the object. On the move that starts a
  // drag, OnDrag follows OnBeginDrag at once.
  for (auto* h : HandlersOn<DragHandler>(p.drag.get())) h->OnDrag(e);
}

void UiSystem::Release(int id, glm::vec2 pos, glm::vec2 delta, bool canceled) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  const Pointer p = it->second;
  // The entry is copied and erased before any handler runs, so a handler that clears pointers_, as
  // a scene load does, cannot disturb the rest of this release.
  pointers_.erase(it);
  const PointerEventData e = Data(id, pos, p.pressPosition, delta);
  for (auto* h : HandlersOn<PointerUpHandler>(p.pressed.get())) h->OnPointerUp(e);
  if (!canceled && p.click) {
    // The raycast runs after PointerUp, so it sees what those handlers changed. Only the end point
    // counts: a finger that slid off and came back still clicks, unless a drag took the press
    // away.
    SceneObject* over = HandlerObject<PointerClickHandler>(Canvas::RaycastAll(pos));
    if (over && over == p.click.get())
      for (auto* h : HandlersOn<PointerClickHandler>(over)) h->OnPointerClick();
  }
  if (p.dragging)
    for (auto* h : HandlersOn<DragHandler>(p.drag.get())) h->OnEndDrag(e);
}

UiSystem::~UiSystem() { DetachFromRenderer(); }

void UiSystem::AttachToRenderer(RenderSystem& render, int order) {
  // Drops an earlier registration first, so this system holds at most one overlay and one token.
  DetachFromRenderer();
  render_ = &render;
  // The preview walks what DrawAll draws, without laying anything out.
  overlayToken_ = render.AddOverlay(
      order, [](Painter& p) { DrawAll(p); },
      [](Painter& p) {
        for (Canvas* c : Canvas::ActiveCanvases()) c->Draw(p);
      });
}

void UiSystem::DetachFromRenderer() {
  // The render system may already be gone at shutdown.
  if (render_ && RenderSystem::Exists() && &RenderSystem::Get() == render_) render_->RemoveOverlay(overlayToken_);
  render_ = nullptr;
  overlayToken_ = 0;
}

void UiSystem::Render() {
  if (painter_) DrawAll(*painter_);
}

void UiSystem::OnSceneLoaded(const std::string&) {
  // Presses on the old screen's objects end with it.
  pointers_.clear();
}

}  // namespace engine
