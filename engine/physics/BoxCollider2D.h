#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1.0f, 1.0f};  // local units, before the object's scale

  std::vector<glm::vec2> LocalOutline() const override;
  std::size_t WriteLocalOutline(glm::vec2* out, std::size_t capacity) const override;
};

}  // namespace engine
