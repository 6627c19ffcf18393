#pragma once
// What the tutorial and the how-to-play pages say about the controls, from the
// bindings in force when the page is built: in keyboard play an action's key and pad
// button beside the gesture (the mouse makes the touch gestures too), in touch play
// the gesture alone.
//
//   MoveHint(a, gesture, held)   "Keyboard: W. Gamepad: A.\nTouch or mouse: swipe up."
//   KeyCapArt(a, at, width)      a key cap with the action's key; none in touch play
//   KeyName(a)                   the key's name as a page prints it ("SPACE")
#include <glm/vec2.hpp>

#include <string>

#include "game/scenes/InfoPage.h"
#include "game/shared/Controls.h"

namespace zanshin {

std::string MoveHint(Action a, const std::string& gesture, bool held = false);
ui::Art KeyCapArt(Action a, glm::vec2 at, float width = 90.0f);
std::string KeyName(Action a);

}  // namespace zanshin
