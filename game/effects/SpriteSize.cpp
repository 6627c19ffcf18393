/*
 * Multiplies local size by world scale, then uses the pivot to place the left and right edges.
 */
#include "game/effects/SpriteSize.h"

#include <glm/common.hpp>

#include "engine/render/SpriteRenderer.h"

namespace zanshin {

glm::vec2 SpriteWorldSize(const engine::SpriteRenderer& sr) {
  // A mirrored sprite has a negative scale; abs keeps the size positive, so left never exceeds
  // right.
  return glm::abs(sr.localSize() * glm::vec2(sr.transform().lossyScale()));
}

glm::vec2 SpriteWorldSpanX(const engine::SpriteRenderer& sr) {
  float w = SpriteWorldSize(sr).x;
  float left = sr.transform().position().x - sr.pivot.x * w;
  return {left, left + w};
}

}  // namespace zanshin
