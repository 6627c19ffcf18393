#pragma once
// The ground's collider, kept out of the scenery's translation unit: the physics and
// render modules each declare an engine::Bounds and cannot share one.
#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace zanshin {

void AddGroundCollider(engine::SceneObject& obj, glm::vec2 size);

}  // namespace zanshin
