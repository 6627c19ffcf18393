#pragma once
// A screen that only needs to uncover itself when it starts (the screens whose own
// menus come later): an optional sound, then the plain or the swipe close.
#include <string>

#include "engine/core/Component.h"

namespace zanshin {

class ScreenOpening : public engine::Component {
 public:
  bool swipe = true;  // CloseSwipe, else Close
  std::string sound;  // played at pitch 1 first, when set

  void Start() override;
};

}  // namespace zanshin
