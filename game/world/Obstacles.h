#pragma once
// A pooled obstacle that takes a random sprite, and a collider to match, on each reuse.
#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/world/IRecycle.h"

namespace zanshin {

class Obstacles : public engine::Component, public IRecycle {
 public:
  std::vector<std::string> sprites;
  glm::vec2 colliderOffset{0.0f};

  void Restart() override;
  void Shutdown() override {}
};

}  // namespace zanshin
