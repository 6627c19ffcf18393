#pragma once
// Keyboard and touches as the game reads them: keys pressed this frame, held or
// released, and touches with phases and positions (pixels, origin bottom-left). On
// desktop the left mouse button acts as finger 0.
//
// Events are queued (by the SDL backend or by scripted input) and become visible at
// the next BeginFrame(), the input phase of the frame. Each key and each touch takes
// at most one step per frame: a key pressed and released between two frames is down
// in one frame and up in the next, and a touch that begins and ends between two
// frames is seen as Began, then Ended. Extra events roll over to the following
// frames in the order they arrived.
//
// A key is known by its keycode (what the layout prints on it) and by its scancode
// (where it sits): the game's bindings read scancodes, so W/A/S/D stay where they are
// on any layout. A key pressed while Ctrl, Alt or Super is held is a shortcut, not a
// press: it is neither down nor held for the game (Shift is not a shortcut).
//
// Game controller buttons are keys too, beyond the keyboard's range (PadKey): the
// buttons by SDL's names ("pad a", "pad start", "pad dpup"), the triggers and the left
// stick's four directions as buttons ("pad lefttrigger", "pad leftx-" … "pad lefty+").
#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

union SDL_Event;

namespace engine {

using Key = int32_t;       // SDL_Keycode, or a PadKey
using Scancode = int32_t;  // SDL_Scancode, or a PadKey

// Pad buttons 0..20 are SDL's; then the triggers and the left stick's directions.
enum class PadInput : int32_t {
  LeftTrigger = 24,
  RightTrigger,
  LeftXMinus,
  LeftXPlus,
  LeftYMinus,  // the stick pushed up
  LeftYPlus,   // the stick pushed down
  Count
};
constexpr int32_t kPadKeyBase = 0x7E000000;
constexpr Key PadKey(int32_t index) { return kPadKeyBase + index; }
constexpr Key PadKey(PadInput p) { return kPadKeyBase + static_cast<int32_t>(p); }
constexpr bool IsPadKey(Key k) { return k >= kPadKeyBase && k < PadKey(PadInput::Count); }

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // pixels, origin bottom-left
  glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static bool GetKeyDown(Key k);  // went down this frame
  static bool GetKey(Key k);      // held
  static bool GetKeyUp(Key k);    // went up this frame
  // The same by where the key sits (pad keys are their own scancodes).
  static bool GetScancodeDown(Scancode sc);
  static bool GetScancode(Scancode sc);
  // Every scancode (keys and pad keys) that went down this frame, lowest first: what a
  // player pressed when asked for a new binding.
  static std::vector<Scancode> ScancodesDown();
  // Whether the platform reports a touchscreen (false before video starts).
  static bool TouchscreenPresent();

  // Current touches in the order they began. A touch that ended is listed for the
  // frame of its end and gone in the next.
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // The mouse wheel's steps this frame (x right, y away from the player); zero when
  // it did not move. Steps queued between two frames add up.
  static glm::vec2 mouseWheel();

  // SDL key names, case-insensitive ("space", "a", "left", "escape", "return"), and
  // the pad's ("pad a", "pad leftx-"); 0 when unknown. Needs no SDL_Init.
  static Key KeyFromName(std::string_view name);
  // Where a key sits on the usual (US) layout, and back; pad keys are their own. Needs
  // no SDL_Init. 0 when there is none.
  static Scancode DefaultScancodeOf(Key k);
  // The key at a scancode on the player's layout (the usual one before video starts).
  static Key KeyAt(Scancode sc);
  // A short name to show for a scancode ("W", "Space", "Pad A", "Stick up").
  static std::string ScancodeLabel(Scancode sc);

  // Feeding: applied at the next BeginFrame(). At most 40 fingers are held at once
  // and a few thousand touch events wait for a frame; more are dropped.
  // `scancode` < 0: the key's place on the usual layout. `shortcut`: a modifier
  // (Ctrl, Alt, Super) was held as the platform saw it; a modifier key held in this
  // input counts as well.
  static void QueueKey(Key k, bool down, Scancode scancode = -1, bool shortcut = false);
  static void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 positionPixels);
  static void QueueWheel(glm::vec2 steps);

  // Hears every event as it is queued, whoever queues it (a replay records them);
  // one observer at a time, none to stop.
  struct Queued {
    enum class Kind { Key, Touch, Wheel } kind = Kind::Key;
    Key key = 0;
    bool down = false;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 value{0.0f};  // a touch's position, or the wheel's steps
    Scancode scancode = 0;  // a key's place, and whether a modifier made it a shortcut
    bool shortcut = false;
  };
  static void SetQueueObserver(std::function<void(const Queued&)> observer);

  // Turns queued events into this frame's state.
  static void BeginFrame();
  // Forgets every key, touch and queued event (tests and scene changes). Keeps the
  // screen size.
  static void Reset();

  // Logical screen size in pixels (default 1920x1080).
  static void SetScreenSize(glm::vec2 pixels);
  static glm::vec2 screenSize();
};

// The input phase of the frame: add it before every system that reads input.
class InputSystem : public System {
 public:
  void BeginFrame() override { Input::BeginFrame(); }
};

// Feeds one SDL event into Input. Keyboard keys (repeats ignored); the left mouse
// button as finger 0 (down = Began, motion while down = Moved, up = Ended); the
// wheel's steps (a flipped wheel turned back to the usual sense); SDL
// finger events as touches with their own ids (the lowest free non-negative id,
// mouse excluded), normalised positions scaled to logicalSize. Mouse events that SDL
// synthesises from touches are ignored so a finger is not seen twice. Mouse
// positions are expected in logical pixels (SDL_RenderSetLogicalSize does that).
// Every y is flipped to the bottom-left origin. Returns true when the event was
// an input event that was taken.
// Game controllers: a controller that is plugged in is opened (SDL's mapping database
// names its buttons), one pulled out is closed; their buttons, triggers and left
// stick become pad keys.
bool TranslateSdlEvent(const SDL_Event& e, glm::vec2 logicalSize);
// Forgets the translator's finger bookkeeping (tests).
void ResetSdlTranslation();

// The open game controllers: rumble on every one that has it (strength 0..1) for `ms`
// milliseconds, told to the trace as {"kind":"rumble"} when a pad is open; returns
// how many rumbled.
int RumblePads(float strength, int ms);
int OpenPadCount();
// Closes every open controller (shutting down).
void ClosePads();

}  // namespace engine
