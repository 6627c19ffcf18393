#include "engine/ui/KeyboardNavigation.h"

#include <SDL2/SDL_gamecontroller.h>

#include <initializer_list>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// The enabled navigations, kept by OnEnable and OnDisable: every one asks each frame
// whether another is above it, and searching the scene for them cost more than the rest
// of its frame.
std::vector<KeyboardNavigation*>& EnabledNavigations() {
  static std::vector<KeyboardNavigation*> all;
  return all;
}

bool OnScreen(const RectF& r, glm::vec2 canvas) {
  return r.x < canvas.x && r.x + r.w > 0.0f && r.y < canvas.y && r.y + r.h > 0.0f;
}
}  // namespace

glm::vec2 KeyboardNavigation::CanvasSize() const {
  const auto* canvas = gameObject().GetComponent<Canvas>();
  return canvas ? canvas->canvasSize() : Canvas::DefaultCanvasSize();
}

bool KeyboardNavigation::TakesFocus(const Button& b, glm::vec2 canvasSize) {
  const auto* rt = b.GetComponent<RectTransform>();
  return b.IsInteractable() && rt && OnScreen(rt->worldRect(), canvasSize);
}

const KeyboardNavigation::FocusPath& KeyboardNavigation::PathOf(const Button& b) const {
  const std::uint64_t version = SceneObject::hierarchyVersion();
  FocusPath& p = path_;
  if (p.valid && p.button == &b && p.version == version) return p;
  p.valid = true;
  p.button = &b;
  p.version = version;
  const SceneObject* up = &b.gameObject();
  while (up && up != &gameObject()) up = up->parent();
  p.below = up != nullptr;
  p.ownCanvas = gameObject().GetComponent<Canvas>();
  p.rect = b.GetComponent<RectTransform>();
  // The steps ComputeUiFrame takes from the button's object up to a canvas or the root.
  p.top = nullptr;
  p.chain.clear();
  for (const SceneObject* o = &b.gameObject(); o; o = o->parent()) {
    if (const auto* c = o->GetComponent<Canvas>()) {
      p.top = c;
      break;
    }
    p.chain.emplace_back(o, o->GetComponent<RectTransform>());
  }
  std::reverse(p.chain.begin(), p.chain.end());
  return p;
}

bool KeyboardNavigation::IsCandidate(const Button* b) const {
  if (!b) return false;
  // What GetComponentsInChildren finds: below this object, and live (or a prototype).
  const SceneObject& o = b->gameObject();
  if (!o.activeInHierarchy() && !o.isPrototype()) return false;
  const FocusPath& p = PathOf(*b);
  if (!p.below) return false;
  // As TakesFocus(*b, CanvasSize()), from the remembered path.
  const glm::vec2 canvasSize = p.ownCanvas ? p.ownCanvas->canvasSize() : Canvas::DefaultCanvasSize();
  if (!b->IsInteractable() || !p.rect) return false;
  UiFrame f = CanvasUiFrame(p.top ? p.top->canvasSize() : Canvas::DefaultCanvasSize());
  for (const auto& [obj, rt] : p.chain)
    if (rt) f = ChildUiFrame(f, *obj, *rt);
  return OnScreen(f.World(), canvasSize);
}

std::vector<Button*> KeyboardNavigation::Candidates() const {
  std::vector<Button*> out;
  const glm::vec2 size = CanvasSize();
  for (Button* b : gameObject().GetComponentsInChildren<Button>())
    if (TakesFocus(*b, size)) out.push_back(b);
  // Reading order: rows from the top (centres within a few units count as one row),
  // then left to right.
  std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) {
    const RectF ra = a->GetComponent<RectTransform>()->worldRect();
    const RectF rb = b->GetComponent<RectTransform>()->worldRect();
    const float ya = ra.y + ra.h * 0.5f, yb = rb.y + rb.h * 0.5f;
    if (std::fabs(ya - yb) > 8.0f) return ya > yb;
    return ra.x < rb.x;
  });
  return out;
}

void KeyboardNavigation::Focus(Button* b) { focused_ = b ? b->ref<Button>() : Ref<Button>(); }

void KeyboardNavigation::Move(int step) {
  const std::vector<Button*> buttons = Candidates();
  if (buttons.empty()) return;
  auto it = std::find(buttons.begin(), buttons.end(), focused_.get());
  if (it == buttons.end()) {
    Focus(buttons.front());
    return;
  }
  const int n = static_cast<int>(buttons.size());
  const int i = static_cast<int>(it - buttons.begin());
  Focus(buttons[static_cast<size_t>(((i + step) % n + n) % n)]);
}

void KeyboardNavigation::OnEnable() { EnabledNavigations().push_back(this); }
void KeyboardNavigation::OnDisable() { std::erase(EnabledNavigations(), this); }

bool KeyboardNavigation::IsTopmost() const {
  const auto* mine = gameObject().GetComponent<Canvas>();
  const int order = mine ? mine->sortOrder : 0;
  for (const KeyboardNavigation* other : EnabledNavigations()) {
    if (other == this || !other->isActiveAndEnabled() || other->gameObject().isDestroying()) continue;
    const auto* c = other->gameObject().GetComponent<Canvas>();
    if ((c ? c->sortOrder : 0) > order) return false;
  }
  return true;
}

void KeyboardNavigation::Update() {
  if (!IsTopmost() || (quietWhile && quietWhile->activeInHierarchy())) return;
  static const Key escape = Input::KeyFromName("escape");
  static const Key tab = Input::KeyFromName("tab");
  static const Key up = Input::KeyFromName("up");
  static const Key down = Input::KeyFromName("down");
  static const Key left = Input::KeyFromName("left");
  static const Key right = Input::KeyFromName("right");
  static const Key ret = Input::KeyFromName("return");
  static const Key enter = Input::KeyFromName("keypad enter");
  static const Key lshift = Input::KeyFromName("left shift");
  static const Key rshift = Input::KeyFromName("right shift");

  // A focused button that left the screen (a page slid away) gives the focus up. Asked
  // of that one button: gathering and sorting them all each frame was the screen's
  // dearest work.
  if (!IsCandidate(focused_.get())) {
    const std::vector<Button*> buttons = Candidates();
    Focus(buttons.empty() ? nullptr : buttons.front());
  }

  // The pad's B is the way back only where the pad is not playing (its buttons are moves there).
  if (Input::GetKeyDown(escape) || (focusKeys && Input::GetKeyDown(PadKey(SDL_CONTROLLER_BUTTON_B)))) {
    if (Button* b = backButton.get()) b->OnPointerClick();
    return;
  }
  if (!focusKeys) return;
  auto anyDown = [](std::initializer_list<Key> keys) {
    for (Key k : keys)
      if (Input::GetKeyDown(k)) return true;
    return false;
  };
  const Key padDown = PadKey(SDL_CONTROLLER_BUTTON_DPAD_DOWN), padUp = PadKey(SDL_CONTROLLER_BUTTON_DPAD_UP);
  const Key padRight = PadKey(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), padLeft = PadKey(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  const Key stickDown = PadKey(PadInput::LeftYPlus), stickUp = PadKey(PadInput::LeftYMinus);
  const Key stickRight = PadKey(PadInput::LeftXPlus), stickLeft = PadKey(PadInput::LeftXMinus);
  int step = 0;
  if (Input::GetKeyDown(tab))
    step = Input::GetKey(lshift) || Input::GetKey(rshift) ? -1 : 1;
  else if (anyDown({down, padDown, stickDown}) || (horizontalArrows && anyDown({right, padRight, stickRight})))
    step = 1;
  else if (anyDown({up, padUp, stickUp}) || (horizontalArrows && anyDown({left, padLeft, stickLeft})))
    step = -1;
  if (step != 0) {
    // The first key shows where the focus is before moving it.
    if (shown_) Move(step);
    shown_ = true;
    return;
  }
  if (anyDown({ret, enter, PadKey(SDL_CONTROLLER_BUTTON_A)}))
    if (Button* b = focused_.get()) b->OnPointerClick();
}

void KeyboardNavigation::LateUpdate() {
  RectTransform* frame = focusFrame.get();
  if (!frame) return;
  Button* b = focused_.get();
  const auto* rt = b ? b->GetComponent<RectTransform>() : nullptr;
  const bool show = shown_ && rt;
  if (frame->gameObject().activeSelf() != show) frame->gameObject().SetActive(show);
  if (!show) return;
  const RectF r = rt->worldRect();
  frame->anchorMin = frame->anchorMax = {0.0f, 0.0f};
  frame->offsetMin = {r.x - frameMargin, r.y - frameMargin};
  frame->offsetMax = {r.x + r.w + frameMargin, r.y + r.h + frameMargin};
}

}  // namespace engine
