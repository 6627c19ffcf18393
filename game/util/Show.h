#pragma once
// A scene object held by a weak reference, shown or hidden, and its label (nothing when
// it is gone).
//
//   Show(obj, on)    switches it on or off
//   LabelOf(obj)     its text, or nullptr
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace zanshin {

inline void Show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (auto* o = obj.get()) o->SetActive(on);
}

inline engine::Text* LabelOf(const engine::Ref<engine::SceneObject>& obj) {
  return obj ? obj->GetComponent<engine::Text>() : nullptr;
}

}  // namespace zanshin
