#pragma once
// The player's controller: turns keyboard, swipes and buttons into moves, holds the
// move flags through which the rest of the game knows what the player does, runs the
// sprint, and offers the entry points by which other parts drive the player.
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/PlayerMoves.h"

namespace engine {
class Template;
class Animator;
class Rigidbody2D;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class BoxCollider2D;
}  // namespace engine

namespace zanshin {

class InputState;
class Jump;
class DestroyByEnemy;
struct SwipeData;

class PlayerAnimationManager : public PlayerMoves {
 public:
  // Clip lengths (seconds) and playback speeds: a move lasts length ÷ speed.
  float attackAnimation = 0.3f, attackAnimationSpeed = 1.0f;
  float attack2Animation = 0.3f, attack2AnimationSpeed = 1.0f;
  float hardAttackAnimation = 0.3f, hardAttackAnimationSpeed = 1.0f;
  float dashAnimation = 0.5f, dashAnimationSpeed = 1.0f;
  float jumpAnimation = 1.0f, jumpAnimationSpeed = 1.0f;
  float jumpSpeed = 240.0f;
  float forwardSpeed = 20.0f;
  // A jump started left of this x also carries the player forward.
  float forwardJumpBelowX = -100.0f;
  engine::Ref<engine::LineRenderer> sprintLine;
  engine::Ref<engine::ParticleSystem> sprintEffectScreen;
  const engine::Template* smokeExplosion = nullptr;
  float smokeDuration = 1.0f;
  engine::Ref<engine::SceneObject> smokeExplosionSpawner;

  bool sprintStartFlag = false, sprintStopFlag = false;
  bool isHeavenlySwordEquipped = false;
  bool isSprintButtonPressed = false, isJumpSwipePressed = false, isSlideSwipePressed = false,
       isSmokeSwipePressed = false;

  engine::Animator* animator = nullptr;
  InputState* inputState = nullptr;
  Jump* jumpComp = nullptr;
  engine::Rigidbody2D* rb = nullptr;
  DestroyByEnemy* dead = nullptr;
  float gravity = 1.0f;
  float t = 0.0f;
  float sprintLerp = 2.0f;
  float sprintMult = 2.0f;
  engine::Ref<engine::SceneObject> sprintButton;
  float prevDustParticleSpeed = 1.0f;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void TouchAttack() override;
  void ThrowSmokeBomb();
  engine::SceneObject* LaunchProjectile() override;
  void LaunchGhost();
  void HardAttack() override;
  void SetIsSlowMo(bool val) override;
  void StartRun() override;
  void StopJumping();
  void Stop();
  void StartPlayerResurrect();
  void SwipeDetector_OnSwipe(const SwipeData& data);
  bool TouchAttackCheck() const;
  // Whether a slide or a jump would start now.
  bool SlideAllowed() const;
  bool JumpAllowed() const;
  void SprintStartCheck();
  void SprintStopCheck();
  void KeyboardInputCheck();
  void TouchInputCheck();
  void SwipeInputCheck();  // the swipes of a finger or the mouse

  // The moves (timed routines).
  engine::Routine PlayerAttack();
  engine::Routine PlayerAttack2();
  engine::Routine PlayerHardAttack();
  engine::Routine PlayerDash();
  engine::Routine PlayerJump();
  engine::Routine PlayerTeleport(int stage);
  engine::Routine PlayerResurrect();

  std::string_view StateKey() const override { return "PlayerAnimationManager"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  bool Standing() const;
  bool Dead() const;
  void StartStrike();
  void StartSlide();
  void StartJump();
  void SmokeSelection();
  void SprintOn();
  void SprintOff();
  void SetSprint(bool on);
  void SetPlayerAlpha(float a);
  void SetSprintLineColor(engine::Color c);
  void SetEnemyContacts(bool on);
  bool* StageFlag(int stage);
  void FireTrigger(const char* name);
  engine::Routine TimedMove(bool& flag, const char* trigger, float duration, const char* endLog);
  engine::SpriteRenderer* Sprite() const;
  engine::Ref<engine::SceneObject> lastSmoke_;
};

}  // namespace zanshin
