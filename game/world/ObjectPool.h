#pragma once
// One pool per pooled template: a holder object whose children are the copies.
// A copy is free exactly when its object is inactive.
#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace zanshin {

class RecycleSceneObject;

class ObjectPool : public engine::Component {
 public:
  const engine::Template* prefab = nullptr;  // the template it copies
  // Every copy made, in creation order (never removed).
  std::vector<engine::Ref<RecycleSceneObject>> poolInstances;

  // A copy, reused or new, restarted and placed at `position`. The walk over the
  // copies does not stop at the first free one: the last free copy is handed out,
  // and every free copy passed on the way is moved to `position` too.
  RecycleSceneObject* NextObject(const glm::vec3& position);
};

}  // namespace zanshin
