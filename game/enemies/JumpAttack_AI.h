#pragma once
// The attacking behaviour of the jumping, charging and double-striking enemies: a ray
// to the strike area measures the distance; closer than the warning distance a warning
// is raised above the enemy (a charger winds up), closer than the attack distance the
// attack plays, and a charger rushes forward.
//
// The attack is the moment the player answers, so it is told plainly and once: at the
// attack distance the warning's picture flashes and the kind's attack sound plays (the
// tell); a leaper crouches for `windupSeconds`, then leaps forward at `leapSpeed` for
// the rest of its clip, and its hit box rises and falls with the clip. An enemy attacks
// once an appearance: answered, it cannot come back at the ninja on the same pass.
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
class Animator;
class BoxCollider2D;
}  // namespace engine

namespace zanshin {

class JumpAttack_AI : public engine::Component {
 public:
  float rayCastDist = 300.0f;
  float distThreshold = 50.0f;
  float warningThreshold = 100.0f;
  bool warningEnabled = false;
  bool isJumpAttacking = false;
  float jumpAttackAnimation = 0.5f;  // the attack clip's length, seconds
  float animationSpeed = 1.0f;
  bool debug = false;
  std::string triggerName;
  float chargeAttackSpeed = -500.0f;
  const engine::Template* warningObj = nullptr;
  uint32_t ringBoxMask = 0;
  engine::Ref<engine::BoxCollider2D> enemyHitBox;
  float distFromPlayer = 0.0f;
  engine::Ref<engine::Animator> animator;
  glm::vec2 rayCastOrigin{0.0f};
  bool warningFlag = false;
  float warningOffset = 0.0f;
  float windupSeconds = 0.0f;  // from the tell to the leap
  float leapSpeed = 0.0f;      // horizontal velocity of the leap; 0 for none
  bool hasAttacked = false;    // this appearance's attack has begun

  // The warning raised for this appearance (empty before it is raised).
  engine::Ref<engine::SceneObject> warningCopy;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Stop();
  engine::Routine JumpAttack();
  void PrintDebug(const std::string& name);

 private:
  bool IsCharger() const { return triggerName == "ChargeAttack"; }
  // The mover's horizontal velocity during a rush (a leap), and back to its walk after it.
  void Rush(float speed);
  void EndRush();
};

}  // namespace zanshin
