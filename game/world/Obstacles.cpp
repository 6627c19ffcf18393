/*
 * Picks a random sprite on each reuse and fits the box collider to its bounds.
 */
#include "game/world/Obstacles.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/util/SpriteAnimation.h"

namespace zanshin {

void Obstacles::Restart() {
  engine::SpriteRenderer* sprite = FindSprite(gameObject());
  if (sprite && !sprites.empty())
    SetSpriteName(*sprite, sprites[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sprites.size())))]);
  auto* box = GetComponent<engine::BoxCollider2D>();
  if (!sprite || !box) return;
  glm::vec2 size = glm::vec2(sprite->bounds().size());
  // The box reaches from -colliderOffset.y up to the sprite's height. Height 30 with offset 5
  // gives size 35 and centre 12.5, so it spans -5 to 30.
  box->size = {size.x, size.y + colliderOffset.y};
  box->offset = {-colliderOffset.x, 0.5f * box->size.y - colliderOffset.y};
}

}  // namespace zanshin
