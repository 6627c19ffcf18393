#pragma once
// Focus: the ninja and the strike zone step out of the scene for the effect, the
// targeted enemy is removed, then both come back and the ninja blinks, invulnerable,
// for 3.5 s.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/abilities/Ability.h"

namespace engine {
class SpriteRenderer;
}

namespace zanshin {

class FocusAbility : public Ability {
 public:
  // The invulnerable blink after the effect: seven waits of 0.5 s.
  static constexpr float kBlinkStep = 0.5f;
  static constexpr int kBlinkSteps = 7;
  static constexpr float kReturnTime = kBlinkStep * kBlinkSteps;

  FocusAbility();

  float distance = -100.0f;
  glm::vec3 prevRingBoxPos{0.0f}, prevPlayerPos{0.0f};
  engine::Ref<engine::SceneObject> ringBoxObj;
  engine::Ref<engine::SceneObject> ninjaSesnor;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  void Start() override;
  void Activate() override;
  void Stop() override;
  engine::Routine Focus();

 private:
  void SetAlpha(float a);
  void SetEdgeRemover(bool on);
};

}  // namespace zanshin
