#pragma once
// Axis-aligned boxes of colliders and sprites as plain 2D values, so the world's
// components read edges and centres without the render or physics headers.
#include <glm/vec2.hpp>

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace zanshin {

struct Box2 {
  glm::vec2 center{0.0f};
  glm::vec2 half{0.0f};
  float minX() const { return center.x - half.x; }
  float maxX() const { return center.x + half.x; }
  float minY() const { return center.y - half.y; }
  float maxY() const { return center.y + half.y; }
  glm::vec2 size() const { return half * 2.0f; }
};

Box2 ColliderBox(const engine::Collider2D& collider);
Box2 SpriteBox(const engine::SpriteRenderer& sprite);

}  // namespace zanshin
