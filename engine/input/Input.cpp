/*
 * Turns raw key, touch, wheel and controller events into state that holds still for a frame.
 * TranslateSdlEvent maps SDL events to the Queue calls, which append to the shared State and tell
 * the observer; BeginFrame then runs ApplyKeys and ApplyTouches, and the getters read what those
 * left behind. Nothing queued is visible before BeginFrame, so it must run ahead of the frame's
 * readers. The translator keeps its own record of the mouse, fingers and open controllers, which
 * Input::Reset does not touch.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {
namespace {

struct KeyEvent {
  Key key;
  Scancode scancode;
  bool down;
  bool shortcut;
};
struct TouchEvent {
  int fingerId;
  TouchPhase phase;
  glm::vec2 position;
};

// Half of this is the current frame's view, the other half the queues waiting for the next. A
// pressed key is in held or in shortcuts but not both, and heldSc follows held through scancodeOf.
struct State {
  std::set<Key> held, down, up;
  std::set<Scancode> heldSc, downSc;
  std::map<Key, Scancode> scancodeOf;  // of each held key
  std::set<Key> shortcuts;             // held, but pressed with a modifier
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

// Kept outside State so that Input::Reset, which replaces the whole State, does not drop a
// recorder that is listening.
std::function<void(const Input::Queued&)>& Observer() {
  static std::function<void(const Input::Queued&)> observer;
  return observer;
}

bool IsEnd(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// A real screen tracks a few dozen fingers at most: beyond these a new finger is not
// taken, and the queue of touch events waiting for a frame is held to a bound, so a
// flood of touches costs a frame what a few dozen do.
constexpr std::size_t kMaxFingers = 40;
constexpr std::size_t kMaxQueuedTouches = 4096;
// ApplyKeys lets these keys past the shortcut test. Without that, Alt pressed while Ctrl is down
// would land in shortcuts, where ModifierHeld does not look. The list must match the one there.
bool IsModifier(Key k) {
  switch (k) {
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI: return true;
    default: return false;
  }
}

bool ModifierHeld(const State& s) {
  for (Key k : {SDLK_LCTRL, SDLK_RCTRL, SDLK_LALT, SDLK_RALT, SDLK_LGUI, SDLK_RGUI})
    if (s.held.count(k)) return true;
  return false;
}

// Walks the queue in arrival order, giving a key one change at most and leaving its other events
// for the next frame. Down, up, down of one key queued together takes three frames: down, then up,
// then down again.
void ApplyKeys(State& s) {
  s.down.clear();
  s.up.clear();
  s.downSc.clear();
  std::set<Key> stepped, deferred;
  std::deque<KeyEvent> later;
  for (const KeyEvent& ev : s.keyQueue) {
    if (deferred.count(ev.key) || stepped.count(ev.key)) {
      // One step per key per frame; keep the key's events in arrival order.
      deferred.insert(ev.key);
      later.push_back(ev);
      continue;
    }
    const bool isHeld = s.held.count(ev.key) > 0 || s.shortcuts.count(ev.key) > 0;
    // Skipping before the key is marked as stepped means a redundant event does not use up the
    // key's step: a stray up followed by a down still gives the down in this frame.
    if (ev.down == isHeld) continue;  // no change (a repeat, or up without down)
    if (ev.down) {
      // ModifierHeld sees changes made earlier in this pass, so Ctrl and then Q queued for the
      // same frame already make Q a shortcut.
      if (!IsModifier(ev.key) && (ev.shortcut || ModifierHeld(s))) {
        s.shortcuts.insert(ev.key);  // Ctrl+Q is not Q
      } else {
        s.held.insert(ev.key);
        s.down.insert(ev.key);
        s.heldSc.insert(ev.scancode);
        s.downSc.insert(ev.scancode);
        s.scancodeOf[ev.key] = ev.scancode;
      }
    } else if (s.shortcuts.erase(ev.key) == 0) {
      s.held.erase(ev.key);
      s.up.insert(ev.key);
      if (auto it = s.scancodeOf.find(ev.key); it != s.scancodeOf.end()) {
        // The scancode recorded at the press is removed, not the one in the release event, so a
        // mismatch between the two cannot leave a stale place in heldSc.
        s.heldSc.erase(it->second);
        s.scancodeOf.erase(it);
      }
    }
    stepped.insert(ev.key);
  }
  s.keyQueue = std::move(later);
}

// Ages last frame's touches, then applies queued events until a finger's next event no longer fits
// its phase; that event and the finger's later ones wait. Began, Moved and Ended queued together
// for a new finger show in three frames, one phase each, provided the move changes the position.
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
    // Looked up afresh for each event, since the push_back below may move the array and leave an
    // older pointer dangling.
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
          // The finger began or ended in this frame. After an end its id can come back at once, so
          // this Began waits until the next frame has dropped the ended touch, and then starts a
          // new one.
          defer(ev);
        }
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (!t) break;  // a move of a finger that is not down
        if (t->phase == TouchPhase::Stationary || t->phase == TouchPhase::Moved) {
          // Several moves in one frame add up to one.
          t->deltaPosition += ev.position - t->position;
          // Replaced only after the delta is taken from the old position: moves from x 10 to 13
          // and then to 11 add 3 and -2, leaving a delta of 1.
          t->position = ev.position;
          if (t->deltaPosition != glm::vec2(0.0f)) t->phase = TouchPhase::Moved;
        } else {
          defer(ev);
        }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (!t) break;
        // An end needs a touch that has not changed yet this frame; after a Began or a Moved it
        // waits, so the game sees that phase first.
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
bool Input::GetScancodeDown(Scancode sc) { return S().downSc.count(sc) > 0; }
bool Input::GetScancode(Scancode sc) { return S().heldSc.count(sc) > 0; }
std::vector<Scancode> Input::ScancodesDown() { return {S().downSc.begin(), S().downSc.end()}; }
bool Input::TouchscreenPresent() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumTouchDevices() > 0; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index out of range gives a default Touch, which reads as finger 0 in phase Began at the
// origin, so callers should stay below touchCount().
Touch Input::GetTouch(int index) {
  const auto& t = S().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }

namespace {

constexpr int kPadInputs = static_cast<int>(PadInput::Count);

// The pad's names as scripts and the preferences' readers spell them, and as shown.
struct PadName {
  const char* name;
  const char* label;
};
// Builds the table on first use and expects an index from 0 to kPadInputs - 1, with no check of
// its own. Slots between SDL's buttons and LeftTrigger keep empty strings, which KeyFromName
// skips.
const PadName& PadNameOf(int index) {
  static const std::vector<PadName> names = [] {
    std::vector<PadName> n(kPadInputs, PadName{"", ""});
    static const char* labels[SDL_CONTROLLER_BUTTON_MAX] = {
        "Pad A",       "Pad B",       "Pad X",    "Pad Y",    "Pad Back", "Pad Guide",  "Pad Start",
        "Left stick",  "Right stick", "LB",       "RB",       "D-pad up", "D-pad down", "D-pad left",
        "D-pad right", "Pad Misc",    "Paddle 1", "Paddle 2", "Paddle 3", "Paddle 4",   "Touchpad"};
    for (int i = 0; i < SDL_CONTROLLER_BUTTON_MAX; ++i) {
      const char* s = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(i));
      n[static_cast<size_t>(i)] = {s ? s : "", labels[i]};
    }
    auto set = [&](PadInput p, const char* name, const char* label) { n[static_cast<size_t>(p)] = {name, label}; };
    set(PadInput::LeftTrigger, "lefttrigger", "LT");
    set(PadInput::RightTrigger, "righttrigger", "RT");
    set(PadInput::LeftXMinus, "leftx-", "Stick left");
    set(PadInput::LeftXPlus, "leftx+", "Stick right");
    set(PadInput::LeftYMinus, "lefty-", "Stick up");
    set(PadInput::LeftYPlus, "lefty+", "Stick down");
    return n;
  }();
  return names[static_cast<size_t>(index)];
}

// Scancodes of the usual layout by keycode, from SDL's name tables (no SDL_Init).
const std::unordered_map<Key, Scancode>& DefaultScancodes() {
  static const std::unordered_map<Key, Scancode> table = [] {
    std::unordered_map<Key, Scancode> t;
    for (int sc = 1; sc < SDL_NUM_SCANCODES; ++sc) {
      const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(sc));
      if (!name || !*name) continue;
      const Key k = SDL_GetKeyFromName(name);
      // emplace keeps the first entry, so where two scancodes lead to the same keycode the lower
      // one wins.
      if (k != SDLK_UNKNOWN) t.emplace(k, sc);
    }
    return t;
  }();
  return table;
}

}  // namespace

Key Input::KeyFromName(std::string_view name) {
  if (name.empty()) return 0;
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.rfind("pad ", 0) == 0) {
    const std::string pad = lower.substr(4);
    for (int i = 0; i < kPadInputs; ++i)
      if (*PadNameOf(i).name && pad == PadNameOf(i).name) return PadKey(i);
    return 0;
  }
  return SDL_GetKeyFromName(std::string(name).c_str());
}

void Input::SetQueueObserver(std::function<void(const Queued&)> observer) { Observer() = std::move(observer); }

Scancode Input::DefaultScancodeOf(Key k) {
  if (IsPadKey(k)) return k;
  auto it = DefaultScancodes().find(k);
  return it == DefaultScancodes().end() ? 0 : it->second;
}

Key Input::KeyAt(Scancode sc) {
  if (IsPadKey(sc)) return sc;
  if (sc <= 0 || sc >= SDL_NUM_SCANCODES) return 0;
  if (SDL_WasInit(SDL_INIT_VIDEO))
    if (Key k = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sc)); k != SDLK_UNKNOWN) return k;
  return SDL_GetKeyFromName(SDL_GetScancodeName(static_cast<SDL_Scancode>(sc)));
}

std::string Input::ScancodeLabel(Scancode sc) {
  if (IsPadKey(sc)) return PadNameOf(sc - kPadKeyBase).label;
  const Key k = KeyAt(sc);
  const char* name = k ? SDL_GetKeyName(k) : "";
  return name && *name ? name : "?";
}

void Input::QueueKey(Key k, bool down, Scancode scancode, bool shortcut) {
  if (k == 0) return;
  // The observer below is given this resolved scancode, not the -1 that asked for it.
  const Scancode sc = scancode < 0 ? DefaultScancodeOf(k) : scancode;
  S().keyQueue.push_back({k, sc, down, shortcut});
  if (auto& o = Observer()) o(Queued{Queued::Kind::Key, k, down, 0, TouchPhase::Began, glm::vec2(0.0f), sc, shortcut});
}
void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 positionPixels) {
  // An end has room beyond the rest (so a finger held is not left down by a flood).
  const std::size_t room = IsEnd(phase) ? 2 * kMaxQueuedTouches : kMaxQueuedTouches;
  // With 4096 events waiting a Began or Moved is refused, while an Ended or Canceled is taken
  // until 8192 wait. A refused event returns before the observer, so a recorder hears just what
  // was queued.
  if (S().touchQueue.size() >= room) return;
  S().touchQueue.push_back({fingerId, phase, positionPixels});
  if (auto& o = Observer()) o(Queued{Queued::Kind::Touch, 0, false, fingerId, phase, positionPixels});
}

// The wheel has no one-step rule: its queued steps become visible together, and the sum is then
// zeroed so that they count for one frame.
void Input::BeginFrame() {
  State& s = S();
  ApplyKeys(s);
  ApplyTouches(s);
  s.wheel = s.wheelQueued;
  s.wheelQueued = glm::vec2(0.0f);
}

void Input::QueueWheel(glm::vec2 steps) {
  S().wheelQueued += steps;
  if (auto& o = Observer()) o(Queued{Queued::Kind::Wheel, 0, false, 0, TouchPhase::Began, steps});
}
glm::vec2 Input::mouseWheel() { return S().wheel; }

// The SDL translator and the observer are not cleared. A key or finger still physically down
// afterwards sends releases and moves that find nothing held, and these are ignored until it goes
// down anew.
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

struct Pad {
  SDL_GameController* controller = nullptr;
  bool down[kPadInputs] = {};  // what this pad holds
};

// mouseDown also means that finger id 0 is taken. fingers maps SDL's ids to the small ones the
// game sees, and pads is keyed by SDL's instance id, which stays with a controller while it is
// connected.
struct Translation {
  bool mouseDown = false;
  std::map<SDL_FingerID, int> fingers;
  std::map<SDL_JoystickID, Pad> pads;
};
Translation& T() {
  static Translation t;
  return t;
}

// Tries ids upward until one is unused: with the mouse down and one finger on id 1, the next
// finger gets 2.
int FreeFingerId(const Translation& t) {
  for (int id = 0;; ++id) {
    bool used = t.mouseDown && id == 0;
    for (auto& [sdl, ours] : t.fingers) used = used || ours == id;
    if (!used) return id;
  }
}

}  // namespace

// Pads are closed first, because overwriting the map would lose the controller handles while SDL
// still has them open. Buttons held on them queue releases, which are applied at the next
// BeginFrame.
void ResetSdlTranslation() {
  ClosePads();
  T() = Translation{};
}

namespace {

// A trigger or a stick direction becomes a button past half way, and lets go below
// a third, so a stick resting near the threshold does not chatter.
constexpr int kAxisPress = 16384;
constexpr int kAxisRelease = 10923;

void QueuePad(int index, bool down) { Input::QueueKey(PadKey(index), down, PadKey(index)); }

// The threshold depends on the current state. Rising to 17000 presses; falling back to 12000 keeps
// it down, as that is still at least 10923; 10000 lets go. An input that is up stays up at 12000.
void AxisButton(Pad& pad, PadInput input, int value) {
  const int i = static_cast<int>(input);
  const bool down = pad.down[i] ? value >= kAxisRelease : value >= kAxisPress;
  if (down == pad.down[i]) return;
  pad.down[i] = down;
  QueuePad(i, down);
}

void PadAxis(Pad& pad, int axis, int value) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: AxisButton(pad, PadInput::LeftTrigger, value); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: AxisButton(pad, PadInput::RightTrigger, value); break;
    case SDL_CONTROLLER_AXIS_LEFTX:
      // Each reading goes to both directions, so one that jumps across the centre lets go of the
      // old side as it presses the new. The value is an int by now, so negating SDL's lowest,
      // -32768, fits.
      AxisButton(pad, PadInput::LeftXMinus, -value);
      AxisButton(pad, PadInput::LeftXPlus, value);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      AxisButton(pad, PadInput::LeftYMinus, -value);
      AxisButton(pad, PadInput::LeftYPlus, value);
      break;
    default: break;
  }
}

// The releases read the pad's entry, so they are queued before it is erased. id is passed by
// value, as ClosePads takes it from that same entry.
void ClosePad(Translation& t, SDL_JoystickID id) {
  auto it = t.pads.find(id);
  if (it == t.pads.end()) return;
  // What it held lets go, so nothing stays pressed after the cable is pulled.
  SDL_GameController* c = it->second.controller;
  for (int i = 0; i < kPadInputs; ++i)
    if (it->second.down[i]) QueuePad(i, false);
  SDL_GameControllerClose(c);
  t.pads.erase(it);
  Log::Info("Game controller removed");
}

}  // namespace

int OpenPadCount() { return static_cast<int>(T().pads.size()); }

void ClosePads() {
  Translation& t = T();
  while (!t.pads.empty()) ClosePad(t, t.pads.begin()->first);
}

// Strength is clamped and scaled to 16 bits, so 0.5 becomes 32767, and a negative time becomes 0.
// Only pads that report success are counted, while the trace gets the arguments as they were
// passed in.
int RumblePads(float strength, int ms) {
  const Uint16 level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  int n = 0;
  for (auto& [id, pad] : T().pads)
    if (SDL_GameControllerHasRumble(pad.controller) &&
        SDL_GameControllerRumble(pad.controller, level, level, static_cast<Uint32>(std::max(0, ms))) == 0)
      ++n;
  if (!T().pads.empty()) Trace::Emit("rumble", {{"strength", strength}, {"ms", ms}, {"pads", n}});
  return n;
}

bool TranslateSdlEvent(const SDL_Event& e, glm::vec2 logicalSize) {
  Translation& t = T();
  // SDL counts y downwards: at a height of 1080, a mouse y of 100 becomes 980, and a normalised
  // finger y of 0.25 becomes 810.
  auto mousePos = [&](int x, int y) { return glm::vec2(static_cast<float>(x), logicalSize.y - static_cast<float>(y)); };
  auto fingerPos = [&](float x, float y) { return glm::vec2(x * logicalSize.x, (1.0f - y) * logicalSize.y); };
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) return true;
      Input::QueueKey(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.keysym.scancode,
                      (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0);
      return true;
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) return false;
      // The added event carries a device index, but the later events carry an instance id, so the
      // id is asked from the opened controller.
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (t.pads.count(id)) {
        SDL_GameControllerClose(c);  // opened twice: SDL counts the references
        return true;
      }
      t.pads[id].controller = c;
      const char* name = SDL_GameControllerName(c);
      Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: ClosePad(t, e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = t.pads.find(e.cbutton.which);
      if (it == t.pads.end() || e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return false;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (it->second.down[e.cbutton.button] == down) return true;
      it->second.down[e.cbutton.button] = down;
      QueuePad(e.cbutton.button, down);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = t.pads.find(e.caxis.which);
      if (it == t.pads.end()) return false;
      PadAxis(it->second, e.caxis.axis, e.caxis.value);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || t.mouseDown) return false;
      // Finger 0 may be taken by a real finger; the mouse waits until it is free.
      for (auto& [sdl, ours] : t.fingers)
        if (ours == 0) return false;
      // From here until the release FreeFingerId skips 0. A press refused above leaves this false,
      // so the motion and release that follow it are ignored too.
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
      // Erased after its id has been read for the queue. The id is free at once, and a new finger
      // may take it before the end is seen; ApplyTouches then holds that Began back.
      t.fingers.erase(it);
      return true;
    }
    default: return false;
  }
}

}  // namespace engine
