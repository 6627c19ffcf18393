#pragma once
// The player's death: whether a touching enemy kills (the contact rule, in its fixed
// order), and the death sequence that freezes the world, clears the field, shakes the
// camera, shows the death warning, plays the death and finally tells its subscribers.
//
//   DestroyCallback     the death notice, raised once per death after the animation
//   DestroyPlayer()     kill the player now (a contact, or the countdown at zero)
//   StartPlayerDeath()  the death sequence (started by DestroyPlayer)
//   CameraShakeEvent()  the shake the death clip calls
//   Touch(enemy)        the contact rule for one enemy (the trigger contact calls it)
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/util/CallbackList.h"

namespace engine {
class SpriteRenderer;
}

namespace zanshin {

class PlayerAnimationManager;
class GameRun;
class AnimatedTexture;
class Enemy;
class EnemySpawner;
class Spawner;

class DestroyByEnemy : public engine::Component {
 public:
  // Raised once per death, when the death sequence has finished.
  CallbackList DestroyCallback;
  float deathAnimation = 1.0f;  // the death clip's length, seconds
  float deathAnimationSpeed = 1.0f;
  engine::Ref<AnimatedTexture> foreGround;
  bool isPlayerDead = false;
  engine::Ref<engine::SceneObject> deathObj;
  PlayerAnimationManager* animationManager = nullptr;
  engine::Ref<GameRun> gameManager;
  float playerDeathPosY = 0.0f;
  float camShakeEventIntensity = 2.0f;
  float camShakeEventDuration = 1.0f;

  // What the death stops, hides and restores, handed in when the player is composed:
  // the run's spawners, its parallax groups and the in-play interface it hides.
  engine::Ref<EnemySpawner> enemySpawner;
  engine::Ref<Spawner> timeOrbSpawner;
  std::vector<engine::Ref<engine::SceneObject>> backgrounds;
  engine::Ref<engine::SceneObject> streakOverlay, streakScreen, pauseButton;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  void DestroyPlayer();
  engine::Routine StartPlayerDeath();
  void CameraShakeEvent();
  // The contact rule for an enemy touching the player. True when it killed.
  bool Touch(Enemy& enemy);

  std::string_view StateKey() const override { return "DestroyByEnemy"; }
  void WriteState(nlohmann::json& out) const override;
};

}  // namespace zanshin
