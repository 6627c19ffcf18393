#pragma once
// An outline of any simple polygon. Box2D takes only convex pieces of at most 8
// vertices, so concave or larger outlines are split into such pieces; outlines that
// cannot make a shape (collinear, tiny, self-intersecting, fewer than 3 distinct
// points) are refused with a warning and the collider stays out of the simulation.
#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<glm::vec2> points;  // outline in local space, either winding

  std::vector<glm::vec2> LocalOutline() const override;
};

}  // namespace engine
