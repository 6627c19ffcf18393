/*
 * Turns a collider's bounds into a Box2, its extents serving as half sizes.
 */
#include "game/world/WorldBounds.h"

#include "engine/physics/Collider2D.h"

namespace zanshin {

Box2 ColliderBox(const engine::Collider2D& collider) {
  engine::Bounds b = collider.bounds();
  return {{b.center.x, b.center.y}, {b.extents.x, b.extents.y}};
}

}  // namespace zanshin
