/*
 * Decides whether an enemy's touch kills the player and plays the death that follows. A trigger
 * contact goes through OnTriggerEnter2D to Touch, which tries its exemptions in order and calls
 * DestroyPlayer when none applies. DestroyPlayer sets isPlayerDead, the flag that other player
 * components read to refuse input, and starts StartPlayerDeath. That routine freezes and clears
 * the field, waits out the death clip, lifts the freeze and then raises DestroyCallback. Start
 * must have run first, because it looks up the ground layer and the death warning used by the
 * sequence.
 */
#include "game/player/DestroyByEnemy.h"
#include "game/shared/Comfort.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/effects/AnimatedTexture.h"
#include "game/effects/CameraShake.h"
#include "game/enemies/DeathWarning.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/JumpAttack_AI.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/records/StatsCounters.h"
#include "game/shared/GameRun.h"
#include "game/shared/TargetLock.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/util/Show.h"
#include "game/world/EnemyKinds.h"
#include "game/world/InstantVelocity.h"
#include "game/world/SceneObjectUtil.h"
#include "game/world/Spawner.h"

namespace zanshin {

namespace {
// Accepts a null layer or one without an AnimatedTexture and does nothing, so callers can pass
// unresolved references straight in.
void PauseScroll(engine::SceneObject* layer, bool paused) {
  if (auto* t = layer ? layer->GetComponent<AnimatedTexture>() : nullptr) t->isPaused = paused;
}
}  // namespace

void DestroyByEnemy::Awake() { animationManager = GetComponent<PlayerAnimationManager>(); }

void DestroyByEnemy::OnEnable() {
  // A smoke vanish cut short by leaving the screen leaves the ninja's and the enemies'
  // layers apart; every new ninja starts touchable.
  int player = engine::Physics2D::NameToLayer("Player");
  int enemy = engine::Physics2D::NameToLayer("Enemy");
  // A negative index means the layer name was not found, and such a pair must not reach the
  // collision table.
  if (player >= 0 && enemy >= 0) engine::Physics2D::IgnoreLayerCollision(player, enemy, false);
}

void DestroyByEnemy::Start() {
  auto& e = engine::Engine::Get();
  if (auto* g = e.Find("Background_PlayerGround"))
    if (auto* t = g->GetComponent<AnimatedTexture>()) foreGround = t->ref<AnimatedTexture>();
  if (auto* gmObj = e.Find("GameManager"))
    if (auto* gm = gmObj->GetComponent<GameRun>()) gameManager = gm->ref<GameRun>();
  // Depends on the gameManager lookup just above: the mirror decides which of two tagged warning
  // objects the death will play. With no GameRun the plain "DeathWarning" is used.
  bool mirror = gameManager && gameManager->isEightMirrorEquipped;
  if (auto* o = e.FindWithTag(mirror ? "DeathWarningMirror" : "DeathWarning")) deathObj = o->ref();
  isPlayerDead = false;
}

void DestroyByEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::Log::Info("Something collided on Trigger");
  engine::SceneObject& obj = other.gameObject();
  // Both tags are checked, so the contact counts only while this object itself is tagged "Player".
  // An "Enemy" object without an Enemy component is ignored.
  if (obj.tag() != "Enemy" || gameObject().tag() != "Player") return;
  if (auto* enemy = obj.GetComponent<Enemy>()) Touch(*enemy);
}

// The order of the tests matters, because some of them act as well as answer: the innocent branch
// drops the target ring, and the equipment branch marks the enemy. An earlier return keeps those
// effects from happening.
bool DestroyByEnemy::Touch(Enemy& enemy) {
  // Enemies frozen in a perfect kill cannot kill; nor can anything during Focus.
  auto* mover = enemy.GetComponent<InstantVelocity>();
  if (mover && mover->isPaused) return false;
  if (animationManager && animationManager->isInvulnerable) return false;
  if (enemy.isDestroyable) {
    engine::Log::Info("Enemy is destroyable--> returning");
    return false;
  }
  const EnemyKind* kind = EnemyKinds::Of(enemy.type);
  if (kind && kind->innocent) {
    // A passer-by walks through the ninja.
    if (auto* sensor = Manager<TargetLock>()) sensor->DestroyRing();
    return false;
  }
  GameRun* gm = Manager<GameRun>();
  // This applies only during a sprint: the touch destroys the enemy instead of the player. It
  // comes before UpdateEquipment, so no plate is offered a hit that the sprint already answers.
  if (gm && gm->isUndyingLightEquipped && animationManager && animationManager->isSprinting) {
    gm->UndyingLightDestroyEnemy(&enemy.gameObject());
    return false;
  }
  // A plate is offered the hit before the enemy's own "already blocked" mark, so an
  // enemy that broke one plate can still break another that guards against it.
  if (gm && gm->UpdateEquipment(enemy.type)) {
    engine::Log::Info("Returned True");
    // The mark outlasts this contact, so a later touch by the same enemy is turned away by the
    // isIgnorable test below even when no plate takes it.
    enemy.isIgnorable = true;
    return false;
  }
  if (enemy.isIgnorable) {
    engine::Log::Info("enemy is ignored");
    return false;
  }
  engine::Log::Info("Player Dying");
  DestroyPlayer();
  const std::string& name = enemy.gameObject().name;
  engine::Log::Debug("Killed by " + name);
  // A leaper or a double striker that killed ends its attack.
  if (kind && kind->StopsAttackWhenDone()) {
    engine::Log::Info(std::string("Player Dying with ") +
                      (kind->attack == EnemyKind::Attack::Jump ? "Jump" : "DoubleAttack") + " Enemy");
    if (auto* ai = enemy.GetComponent<JumpAttack_AI>()) ai->Stop();
  }
  return true;
}

void DestroyByEnemy::DestroyPlayer() {
  // Two killing contacts in one step are one death.
  if (isPlayerDead) return;
  // Raised before anything else happens, so a second call returns at the guard above and the
  // sound, the routine and the callback are not repeated.
  isPlayerDead = true;
  PlaySound("deathWarning");
  if (animationManager) animationManager->Stop();
  // The routine needs an active component to run on. Without one the callback is raised at once,
  // with no freeze and no wait.
  if (!isActiveAndEnabled()) {
    // A ninja already taken off the field cannot play its death: the run still stops.
    if (!DestroyCallback.empty()) DestroyCallback.Raise();
    return;
  }
  StartRoutine("StartPlayerDeath", StartPlayerDeath());
}

// Everything before the wait stops or hides something, and the part after it undoes the scroll
// pause and the spawner shutdown. The streak displays, the pause button and the GameRun buttons
// are not brought back here.
engine::Routine DestroyByEnemy::StartPlayerDeath() {
  auto& e = engine::Engine::Get();
  GameRun* gm = Manager<GameRun>();
  Show(streakOverlay, false);
  Show(streakScreen, false);
  Show(pauseButton, false);
  if (gm) gm->SetButtons(false);
  StatsCounters::IncDeaths();
  for (const std::string& tag : EnemyKinds::WarningTags())
    for (auto* w : e.FindGameObjectsWithTag(tag)) {
      if (auto* warning = w->GetComponent<Warning>()) warning->StopEffect();
      SceneObjectUtil::Destroy(w);
    }
  if (animationManager) animationManager->Stop();
  if (gm) gm->transform().SetPosition({0.0f, playerDeathPosY, 0.0f});
  if (auto* d = deathObj.get())
    if (auto* w = d->GetComponent<DeathWarning>()) w->PlayEffect();
  Comfort::Rumble(1.0f, 600);  // a death is felt in the hands
  if (auto* shaker = Manager<CameraShake>()) {
    // Timer and duration start equal, which marks the shake as being at its beginning.
    // CameraShakeEvent fills the same four fields.
    shaker->perlin.amplitudeGain = 20.0f;
    shaker->timer = 0.5f;
    shaker->duration = 0.5f;
    shaker->startIntensity = 20.0f;
  }
  EnemySpawner* enemies = enemySpawner.get();
  Spawner* orbs = timeOrbSpawner.get();
  if (enemies) {
    // The spawners are shut off before the field is cleared below, so that no new enemy or orb
    // appears behind the clearing.
    enemies->isActive = false;
    enemies->Stop();
  }
  if (orbs) orbs->isActive = false;
  for (const char* tag : {"Enemy", "Pickup"})
    for (auto* o : e.FindGameObjectsWithTag(tag)) SceneObjectUtil::Destroy(o);
  for (auto& b : backgrounds) PauseScroll(b.get(), true);
  for (auto* o : e.FindGameObjectsWithTag("ParticleEffects"))
    if (auto* iv = o->GetComponent<InstantVelocity>()) iv->currentVelocity = {0.0f, 0.0f};
  if (gm) {
    gm->SetDustParticle(0.0f);
    gm->SlowCloudSpeed();
  }
  engine::SceneObject* ground = foreGround ? &foreGround->gameObject() : nullptr;
  PauseScroll(ground, true);
  if (gm) gm->ManipulateTime(1.0f, 0.25f);
  // The world stands still under the death, drawn: the ninja falls on his ground.
  if (animationManager && animationManager->animator) animationManager->animator->SetTrigger("PlayerDead");
  PlaySound("deathVoice" + std::to_string(engine::Random::Range(1, 4)));
  engine::Log::Info("Length of current animation  = " + FormatFloat(deathAnimation));

  // The clip length is divided by its playback speed: a 1.0 second clip at speed 2.0 waits 0.5
  // seconds. A speed of zero or less skips the wait rather than dividing by it.
  co_await engine::WaitForSeconds{deathAnimationSpeed > 0.0f ? deathAnimation / deathAnimationSpeed : 0.0f};

  for (auto& b : backgrounds) PauseScroll(b.get(), false);
  PauseScroll(ground, false);
  if (enemies) enemies->isActive = true;
  if (orbs) orbs->isActive = true;
  // Assigning the whole value drops any position freeze and leaves only rotation locked, so the
  // body can move again.
  if (auto* body = GetComponent<engine::Rigidbody2D>())
    body->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
  // Raised last, so subscribers find the backgrounds scrolling and the spawners active again.
  if (!DestroyCallback.empty()) DestroyCallback.Raise();
}

void DestroyByEnemy::CameraShakeEvent() {
  if (auto* shaker = Manager<CameraShake>()) {
    // Writes straight over whatever shake is running, including the stronger one from the start of
    // the death.
    shaker->perlin.amplitudeGain = camShakeEventIntensity;
    shaker->timer = camShakeEventDuration;
    shaker->duration = camShakeEventDuration;
    shaker->startIntensity = camShakeEventIntensity;
  }
}

void DestroyByEnemy::WriteState(nlohmann::json& out) const {
  out["isPlayerDead"] = isPlayerDead;
  out["deathAnimation"] = deathAnimation;
  out["deathAnimationSpeed"] = deathAnimationSpeed;
}

}  // namespace zanshin
