#pragma once
// Puts the keyboard's focus on a page's forward button whenever the page is shown, so
// Return reads on (the focus would otherwise fall to the first button in reading
// order, the way back).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace zanshin {

class PageFocus : public engine::Component {
 public:
  engine::Ref<engine::Button> first;

  void OnEnable() override;
};

}  // namespace zanshin
