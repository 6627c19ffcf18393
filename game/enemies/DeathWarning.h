#pragma once
// The large cue shown when the player dies; a mirror variant serves when the
// Eight-Span Mirror is equipped.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "game/enemies/Warning.h"

namespace engine {
class Template;
}

namespace zanshin {

class DeathWarning : public Warning {
 public:
  const engine::Template* deathTextTemplate = nullptr;
  bool isMirror = false;
  // The Eight-Span Mirror's view is a quarter wider and taller: the frame grows as much.
  glm::vec2 mirrorScale{1.25f, 1.25f};
  engine::Ref<engine::SceneObject> deathTextObj;
  bool isVisible = false;  // the cue is shown

  void Setup() override;
  void PlayEffect() override;
  void StopEffect() override;
  void PlayDeathText();
};

}  // namespace zanshin
