#pragma once
// The blinking start prompt of the game screen.
#include "engine/core/Component.h"

namespace zanshin {

class BlinkText : public engine::Component {
 public:
  // Hides the prompt and gives the start signal.
  void StartGame();
};

}  // namespace zanshin
