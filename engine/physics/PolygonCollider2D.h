#pragma once
// An outline of any simple polygon. Box2D takes only convex pieces of at most 8
// vertices, so concave or larger outlines are split into such pieces; outlines that
// cannot make a shape (collinear, tiny, self-intersecting, fewer than 3 distinct
// points) are refused with a warning and the collider stays out of the simulation.
#include <span>
#include <string>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<glm::vec2> points;  // outline in local space, either winding

  std::vector<glm::vec2> LocalOutline() const override;
  std::size_t WriteLocalOutline(glm::vec2* out, std::size_t capacity) const override;

  // What the physics world makes of an outline given in body space (world units, the
  // object's scale applied): the convex pieces it builds, the slivers it drops, or why
  // it refuses the outline. Code that makes outlines asks here instead of guessing.
  struct OutlineCheck {
    int pieces = 0;         // convex Box2D polygons built
    int dropped = 0;        // slivers too thin to keep
    bool reshaped = false;  // points were welded, flattened or split away
    std::string problem;    // why it was refused; empty when it was not
    // Taken exactly as given: one polygon with every point kept.
    bool takenAsIs() const { return problem.empty() && pieces == 1 && dropped == 0 && !reshaped; }
  };
  static OutlineCheck CheckOutline(const std::vector<glm::vec2>& bodyOutline);
  // CheckOutline(bodyOutline).takenAsIs(), found without building any piece: for code
  // that asks about many outlines in one frame.
  static bool TakesAsIs(std::span<const glm::vec2> bodyOutline);
  // World units: points closer than this are welded into one, and a corner nearer than
  // half of it to the line through its neighbours counts as flat.
  static float WeldDistance();
};

}  // namespace engine
