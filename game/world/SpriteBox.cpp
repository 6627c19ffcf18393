// The render half of WorldBounds.h (see there why it is a file of its own).
#include "engine/render/SpriteRenderer.h"
#include "game/world/WorldBounds.h"

namespace zanshin {

Box2 SpriteBox(const engine::SpriteRenderer& sprite) {
  engine::Bounds b = sprite.bounds();
  return {{b.center.x, b.center.y}, {b.size.x * 0.5f, b.size.y * 0.5f}};
}

}  // namespace zanshin
