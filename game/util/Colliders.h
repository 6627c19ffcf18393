#pragma once
// The box collider of a scene object, or nullptr (no object, or none on it).
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace zanshin {

inline engine::BoxCollider2D* BoxOf(engine::SceneObject* o) {
  return o ? o->GetComponent<engine::BoxCollider2D>() : nullptr;
}

}  // namespace zanshin
