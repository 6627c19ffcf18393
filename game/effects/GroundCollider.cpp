/*
 * Adds a box collider to the given object and sets its size.
 */
#include "game/effects/GroundCollider.h"

#include "engine/physics/BoxCollider2D.h"

namespace zanshin {

void AddGroundCollider(engine::SceneObject& obj, glm::vec2 size) { obj.AddComponent<engine::BoxCollider2D>()->size = size; }

}  // namespace zanshin
