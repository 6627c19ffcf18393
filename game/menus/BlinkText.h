#pragma once
// The blinking start prompt of the game screen.
#include "engine/core/Component.h"
#include "engine/core/PointerHandlers.h"

namespace zanshin {

class BlinkText : public engine::Component, public engine::PointerClickHandler {
 public:
  // Hides the prompt and gives the start signal.
  void StartGame();
  bool OnPointerClick() override {
    StartGame();
    return true;
  }
};

}  // namespace zanshin
