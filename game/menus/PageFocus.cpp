/*
 * Moves keyboard focus to the page's chosen first control whenever the page is enabled.
 */
#include "game/menus/PageFocus.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/KeyboardNavigation.h"

namespace zanshin {

void PageFocus::OnEnable() {
  auto* nav = gameObject().GetComponentInParent<engine::KeyboardNavigation>();
  if (nav && first) nav->Focus(first.get());
}

}  // namespace zanshin
