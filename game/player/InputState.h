#pragma once
// The player's buffered input (strike, jump, slide, smoke, sprint requests).
#include "engine/core/Component.h"

namespace zanshin {

class InputState : public engine::Component {
 public:
  bool attack = false, jump = false, slide = false, smoke = false, sprint = false;
  void Reset() { attack = jump = slide = smoke = sprint = false; }
};

}  // namespace zanshin
