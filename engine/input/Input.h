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
#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

union SDL_Event;

namespace engine {

using Key = int32_t;  // SDL_Keycode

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

  // Current touches in the order they began. A touch that ended is listed for the
  // frame of its end and gone in the next.
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // The mouse wheel's steps this frame (x right, y away from the player); zero when
  // it did not move. Steps queued between two frames add up.
  static glm::vec2 mouseWheel();

  // SDL key names, case-insensitive ("space", "a", "left", "escape", "return"); 0 when
  // unknown. Needs no SDL_Init.
  static Key KeyFromName(std::string_view name);

  // Feeding: applied at the next BeginFrame(). At most 40 fingers are held at once
  // and a few thousand touch events wait for a frame; more are dropped.
  static void QueueKey(Key k, bool down);
  static void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 positionPixels);
  static void QueueWheel(glm::vec2 steps);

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
bool TranslateSdlEvent(const SDL_Event& e, glm::vec2 logicalSize);
// Forgets the translator's finger bookkeeping (tests).
void ResetSdlTranslation();

}  // namespace engine
