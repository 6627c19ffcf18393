#pragma once
// Scrolls a background layer to the left so the standing ninja seems to run. The
// layer's picture is laid out at least twice; after one picture's width it jumps back.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zanshin {

class GameRun;

class AnimatedTexture : public engine::Component {
 public:
  glm::vec2 speed{0.0f, 0.0f};  // world units per second; only x is used
  bool isPaused = false;
  float sprintMult = 2.0f;
  float tigerSenseMult = 1.0f;
  float mirrorY = 15.0f;
  glm::vec2 offset{0.0f, 0.0f};
  engine::Ref<GameRun> gameManager;
  glm::vec3 startPosition{0.0f};
  float repeatWidth = -1.0f;
  engine::Ref<engine::SceneObject> backgroundChild;  // one copy of the picture

  void Start() override;
  void Update() override;

 private:
  bool PlayerSprinting() const;
};

}  // namespace zanshin
