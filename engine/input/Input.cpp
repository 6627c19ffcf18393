#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string>

namespace engine {
namespace {

struct KeyEvent {
  Key key;
  bool down;
};
struct TouchEvent {
  int fingerId;
  TouchPhase phase;
  glm::vec2 position;
};

struct State {
  std::set<Key> held, down, up;
  std::deque<KeyEvent> keyQueue;
  std::vector<Touch> touches;
  std::deque<TouchEvent> touchQueue;
  glm::vec2 wheel{0.0f}, wheelQueued{0.0f};
  glm::vec2 screen{1920.0f, 1080.0f};
};

State& S() {
  static State s;
  return s;
}

bool IsEnd(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// A real screen tracks a few dozen fingers at most: beyond these a new finger is not
// taken, and the queue of touch events waiting for a frame is held to a bound, so a
// flood of touches costs a frame what a few dozen do.
constexpr std::size_t kMaxFingers = 40;
constexpr std::size_t kMaxQueuedTouches = 4096;

void ApplyKeys(State& s) {
  s.down.clear();
  s.up.clear();
  std::set<Key> stepped, deferred;
  std::deque<KeyEvent> later;
  for (const KeyEvent& ev : s.keyQueue) {
    if (deferred.count(ev.key) || stepped.count(ev.key)) {
      // One step per key per frame; keep the key's events in arrival order.
      deferred.insert(ev.key);
      later.push_back(ev);
      continue;
    }
    const bool isHeld = s.held.count(ev.key) > 0;
    if (ev.down == isHeld) continue;  // no change (a repeat, or up without down)
    if (ev.down) {
      s.held.insert(ev.key);
      s.down.insert(ev.key);
    } else {
      s.held.erase(ev.key);
      s.up.insert(ev.key);
    }
    stepped.insert(ev.key);
  }
  s.keyQueue = std::move(later);
}

void ApplyTouches(State& s) {
  // Touches that ended last frame are gone; the rest stand still until an event moves them.
  std::erase_if(s.touches, [](const Touch& t) { return IsEnd(t.phase); });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  auto find = [&](int id) -> Touch* {
    for (Touch& t : s.touches)
      if (t.fingerId == id) return &t;
    return nullptr;
  };
  std::set<int> deferred;
  std::deque<TouchEvent> later;
  auto defer = [&](const TouchEvent& ev) {
    deferred.insert(ev.fingerId);
    later.push_back(ev);
  };
  for (const TouchEvent& ev : s.touchQueue) {
    if (deferred.count(ev.fingerId)) {
      later.push_back(ev);
      continue;
    }
    Touch* t = find(ev.fingerId);
    switch (ev.phase) {
      case TouchPhase::Began:
        if (!t) {
          if (s.touches.size() < kMaxFingers)
            s.touches.push_back({ev.fingerId, ev.position, glm::vec2(0.0f), TouchPhase::Began});
        } else if (t->phase == TouchPhase::Stationary) {
          // A second down for a finger already down: treat it as a move there.
          t->deltaPosition = ev.position - t->position;
          t->position = ev.position;
          t->phase = TouchPhase::Moved;
        } else if (t->phase == TouchPhase::Moved) {
          t->deltaPosition += ev.position - t->position;
          t->position = ev.position;
        } else {
          defer(ev);
        }
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (!t) break;  // a move of a finger that is not down
        if (t->phase == TouchPhase::Stationary || t->phase == TouchPhase::Moved) {
          // Several moves in one frame add up to one.
          t->deltaPosition += ev.position - t->position;
          t->position = ev.position;
          if (t->deltaPosition != glm::vec2(0.0f)) t->phase = TouchPhase::Moved;
        } else {
          defer(ev);
        }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (!t) break;
        if (t->phase == TouchPhase::Stationary) {
          t->deltaPosition = ev.position - t->position;
          t->position = ev.position;
          t->phase = ev.phase;
        } else {
          defer(ev);
        }
        break;
    }
  }
  s.touchQueue = std::move(later);
}

}  // namespace

bool Input::GetKeyDown(Key k) { return S().down.count(k) > 0; }
bool Input::GetKey(Key k) { return S().held.count(k) > 0; }
bool Input::GetKeyUp(Key k) { return S().up.count(k) > 0; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }

Key Input::KeyFromName(std::string_view name) {
  if (name.empty()) return 0;
  return SDL_GetKeyFromName(std::string(name).c_str());
}

void Input::QueueKey(Key k, bool down) {
  if (k != 0) S().keyQueue.push_back({k, down});
}
void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 positionPixels) {
  // An end has room beyond the rest (so a finger held is not left down by a flood).
  const std::size_t room = IsEnd(phase) ? 2 * kMaxQueuedTouches : kMaxQueuedTouches;
  if (S().touchQueue.size() >= room) return;
  S().touchQueue.push_back({fingerId, phase, positionPixels});
}

void Input::BeginFrame() {
  State& s = S();
  ApplyKeys(s);
  ApplyTouches(s);
  s.wheel = s.wheelQueued;
  s.wheelQueued = glm::vec2(0.0f);
}

void Input::QueueWheel(glm::vec2 steps) { S().wheelQueued += steps; }
glm::vec2 Input::mouseWheel() { return S().wheel; }

void Input::Reset() {
  State& s = S();
  const glm::vec2 screen = s.screen;
  s = State{};
  s.screen = screen;
}

void Input::SetScreenSize(glm::vec2 pixels) { S().screen = pixels; }
glm::vec2 Input::screenSize() { return S().screen; }

// ---- SDL translation

namespace {

struct Translation {
  bool mouseDown = false;
  std::map<SDL_FingerID, int> fingers;
};
Translation& T() {
  static Translation t;
  return t;
}

int FreeFingerId(const Translation& t) {
  for (int id = 0;; ++id) {
    bool used = t.mouseDown && id == 0;
    for (auto& [sdl, ours] : t.fingers) used = used || ours == id;
    if (!used) return id;
  }
}

}  // namespace

void ResetSdlTranslation() { T() = Translation{}; }

bool TranslateSdlEvent(const SDL_Event& e, glm::vec2 logicalSize) {
  Translation& t = T();
  auto mousePos = [&](int x, int y) { return glm::vec2(static_cast<float>(x), logicalSize.y - static_cast<float>(y)); };
  auto fingerPos = [&](float x, float y) { return glm::vec2(x * logicalSize.x, (1.0f - y) * logicalSize.y); };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return true;
      Input::QueueKey(e.key.keysym.sym, e.type == SDL_KEYDOWN);
      return true;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || t.mouseDown) return false;
      // Finger 0 may be taken by a real finger; the mouse waits until it is free.
      for (auto& [sdl, ours] : t.fingers)
        if (ours == 0) return false;
      t.mouseDown = true;
      Input::QueueTouch(0, TouchPhase::Began, mousePos(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !t.mouseDown) return false;
      Input::QueueTouch(0, TouchPhase::Moved, mousePos(e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !t.mouseDown) return false;
      t.mouseDown = false;
      Input::QueueTouch(0, TouchPhase::Ended, mousePos(e.button.x, e.button.y));
      return true;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::QueueWheel(glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip);
      return true;
    }
    case SDL_FINGERDOWN: {
      if (t.fingers.count(e.tfinger.fingerId)) return false;
      const int id = FreeFingerId(t);
      t.fingers[e.tfinger.fingerId] = id;
      Input::QueueTouch(id, TouchPhase::Began, fingerPos(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERMOTION: {
      auto it = t.fingers.find(e.tfinger.fingerId);
      if (it == t.fingers.end()) return false;
      Input::QueueTouch(it->second, TouchPhase::Moved, fingerPos(e.tfinger.x, e.tfinger.y));
      return true;
    }
    case SDL_FINGERUP: {
      auto it = t.fingers.find(e.tfinger.fingerId);
      if (it == t.fingers.end()) return false;
      Input::QueueTouch(it->second, TouchPhase::Ended, fingerPos(e.tfinger.x, e.tfinger.y));
      t.fingers.erase(it);
      return true;
    }
    default: return false;
  }
}

}  // namespace engine
