/*
 * Keeps just the x and y of a sprite's bounds, extents becoming half sizes.
 */
#include "engine/render/SpriteRenderer.h"
#include "game/world/WorldBounds.h"

namespace zanshin {

Box2 SpriteBox(const engine::SpriteRenderer& sprite) {
  engine::Bounds b = sprite.bounds();
  return {{b.center.x, b.center.y}, {b.extents.x, b.extents.y}};
}

}  // namespace zanshin
