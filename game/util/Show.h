#pragma once
// Shows or hides a scene object held by a weak reference (nothing when it is gone).
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace zanshin {

inline void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (auto* o = obj.get()) o->SetActive(on);
}

}  // namespace zanshin
