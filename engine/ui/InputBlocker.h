#pragma once
// A full-screen shield, shown while screens change so no button can be pressed twice
// or in the middle of a change. While active it catches every pointer wherever its
// object is placed in the canvas order: only what is drawn above it (a later
// sibling, a canvas with a higher sort order) still receives pointers.
// Scripted clicks by name do not go through the canvas: controls ask IsBlocking()
// and refuse a click while any blocker is active.
#include "engine/core/Component.h"

namespace engine {

class InputBlocker : public Component {
 public:
  // Any active and enabled blocker in the scene.
  static bool IsBlocking();
};

}  // namespace engine
