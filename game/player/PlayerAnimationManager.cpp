/*
 * Turns keyboard, button and swipe input into the ninja's moves and keeps the flags that say which
 * move is in progress. Update reads the input, the Allowed checks test it against those flags and
 * InputState's standing test, and a Start method plays the sounds and launches a routine. The
 * routine raises its flag, fires the animator trigger, waits out the clip and lowers the flag.
 * Sprinting is a held state instead, switched by SetSprint and faded in and out by Update. Stop
 * cuts all of this short, so it has to put back by hand what the routines would have restored.
 */
#include "game/player/PlayerAnimationManager.h"
#include "game/shared/Controls.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/effects/CameraShake.h"
#include "game/enemies/Projectile.h"
#include "game/player/DestroyByEnemy.h"
#include "game/player/InputState.h"
#include "game/player/Jump.h"
#include "game/player/PlayerButtons.h"
#include "game/player/SwipeDetector.h"
#include "game/shared/GameRun.h"
#include "game/shared/GameStatics.h"
#include "game/shared/TargetLock.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

namespace {
using engine::Random;
void Shake(float intensity, float seconds) {
  if (auto* s = Manager<CameraShake>()) s->Shake(intensity, seconds);
}
float SprintMult() { return Manager<GameRun>() ? Manager<GameRun>()->sprintMult : 2.0f; }
bool KeyboardAllowed() { return !Manager<GameRun>() || Manager<GameRun>()->isKeyboardAllowed; }
void LogLength(float seconds) { engine::Log::Info("Length of current animation  = " + FormatFloat(seconds)); }
// Playing time of a clip at a given speed: 1.2 seconds at speed 2 gives 0.6. A speed of zero or
// less falls back to the plain clip length, which avoids the division.
float Duration(float clip, float speed) { return speed > 0.0f ? clip / speed : clip; }
}  // namespace

// ------------------------------------------------------------------ lifecycle

void PlayerAnimationManager::Awake() {
  animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  inputState = GetComponent<InputState>();
  jumpComp = GetComponent<Jump>();
  rb = GetComponent<engine::Rigidbody2D>();
  dead = GetComponent<DestroyByEnemy>();
  // The body's own gravity is remembered here so that Stop can restore it.
  gravity = rb ? rb->gravityScale : 1.0f;
  auto& e = engine::Engine::Get();
  if (auto* b = e.FindWithTag("SprintButton")) sprintButton = b->ref();
  // The subscription is keyed by this object and captures it, so OnDestroy must remove it or a
  // later swipe would call into a destroyed component.
  SwipeDetector::OnSwipe.Add(this, [this](const SwipeData& d) { SwipeDetector_OnSwipe(d); });
}

void PlayerAnimationManager::OnEnable() {
  // This is a copy taken on enabling. SmokeSelection tests the copy, so equipment changed on the
  // GameRun afterwards is not noticed until the component is enabled again.
  isHeavenlySwordEquipped = Manager<GameRun>() && Manager<GameRun>()->isHeavenlySwordEquipped;
  engine::Log::Info(std::string("Heavenly Sword is") + (isHeavenlySwordEquipped ? " " : " NOT ") + "equipped");
  // Hands the button a reference to this ninja, which needs the sprintButton lookup made in Awake.
  if (auto* b = sprintButton.get())
    if (auto* sb = b->GetComponent<SprintButton>()) sb->playerAnim = ref<PlayerAnimationManager>();
}

void PlayerAnimationManager::Start() {
  auto& e = engine::Engine::Get();
  // The Undying Light has its own line object, so the choice of tag decides which line the sprint
  // fades will colour.
  const char* lineTag = Manager<GameRun>() && Manager<GameRun>()->isUndyingLightEquipped
                            ? "SprintEffect_Player_UndyingLight"
                            : "SprintEffect_Player";
  if (auto* o = e.FindWithTag(lineTag))
    if (auto* line = o->GetComponentInChildren<engine::LineRenderer>(true))
      sprintLine = line->ref<engine::LineRenderer>();
  if (auto* o = e.FindWithTag("SprintEffect_Screen"))
    if (auto* ps = o->GetComponent<engine::ParticleSystem>()) sprintEffectScreen = ps->ref<engine::ParticleSystem>();
  if (auto* o = e.FindWithTag("SmokeExplosionSpawner")) smokeExplosionSpawner = o->ref();
  sprintStartFlag = sprintStopFlag = false;
  // The sprint multiplier also serves as the fade rate of the line: at 2.0 the fade takes half a
  // second. It is read once here, while SprintMult() reads the current value.
  sprintLerp = sprintMult = SprintMult();
}

void PlayerAnimationManager::OnDestroy() { SwipeDetector::OnSwipe.Remove(this); }

bool PlayerAnimationManager::Dead() const { return dead && dead->isPlayerDead; }
bool PlayerAnimationManager::Standing() const { return inputState && inputState->isStanding; }

void PlayerAnimationManager::Update() {
  // Nothing below runs while paused or dead, so the sprint fades stand still too and the input
  // checks need not repeat the test.
  if (GameStatics::isPaused || Dead()) return;
  // A jump from behind the mark carries the ninja forward to it, not past it: a whole
  // flight at the forward speed would land him well inside the strike zone, where the
  // attackers' answers no longer part the shapes.
  if (rb && isJumping && rb->velocity().x > 0.0f && transform().position().x >= forwardJumpBelowX)
    rb->SetVelocity({0.0f, rb->velocity().y});
  SprintStartCheck();
  SprintStopCheck();
  if (KeyboardAllowed())
    KeyboardInputCheck();
  else
    TouchInputCheck();
}

// ------------------------------------------------------------------ input

bool PlayerAnimationManager::SlideAllowed() const {
  // A slide is refused during another slide, a hard attack or any smoke stage, but a normal strike
  // does not block it.
  return Standing() && !isDashing && !isHardAttacking && !AnySmokeStage();
}

bool PlayerAnimationManager::JumpAllowed() const {
  // The isJumping test is needed beside Standing(), because InputState refreshes isStanding only
  // in the physics step and can still report the ground just after take-off.
  return Standing() && !isJumping && !isHardAttacking && !Dead() && !AnySmokeStage();
}

void PlayerAnimationManager::KeyboardInputCheck() {
  using engine::Input;
  // The strike is tested first, before this frame's smoke, slide or jump raises a flag that could
  // refuse it.
  if (StrikePressed() && TouchAttackCheck()) StartStrike();
  // The smoke stages are not tested here because SmokeSelection decides whether a further one may
  // start.
  if (Controls::Down(Action::Smoke) && Standing() && !isHardAttacking) SmokeSelection();
  // The mouse holds the sprint button and drags the swipes as a finger would.
  SetSprint((Controls::Held(Action::Sprint) || isSprintButtonPressed) && !isHardAttacking && !AnySmokeStage());
  if (Controls::Down(Action::Slide) && SlideAllowed()) StartSlide();
  if (Controls::Down(Action::Jump) && JumpAllowed()) StartJump();
  SwipeInputCheck();
}

void PlayerAnimationManager::TouchInputCheck() {
  // Called each frame with the wanted state. A hard attack or a smoke stage therefore ends a
  // sprint even while the button is held, and the sprint resumes afterwards if it is still held.
  SetSprint(isSprintButtonPressed && !isHardAttacking && !AnySmokeStage());
  SwipeInputCheck();
}

void PlayerAnimationManager::SwipeInputCheck() {
  // A smoke swipe is used up whether or not the throw is allowed, whereas a slide or jump swipe
  // keeps its flag until the move can start.
  if (isSmokeSwipePressed) {
    ThrowSmokeBomb();
    isSmokeSwipePressed = false;
  }
  if (isSlideSwipePressed && SlideAllowed()) {
    StartSlide();
    isSlideSwipePressed = false;
  }
  if (isJumpSwipePressed && JumpAllowed()) {
    StartJump();
    isJumpSwipePressed = false;
  }
}

// Only records the swipe; SwipeInputCheck acts on it during Update. Down and up are dropped while
// the same move is already running, so that it does not queue a repeat. A right swipe does
// nothing.
void PlayerAnimationManager::SwipeDetector_OnSwipe(const SwipeData& data) {
  if (Dead()) return;
  switch (data.Direction) {
    case SwipeDirection::Left: isSmokeSwipePressed = true; break;
    case SwipeDirection::Down:
      if (!isDashing) isSlideSwipePressed = true;
      break;
    case SwipeDirection::Up:
      if (!isJumping) isJumpSwipePressed = true;
      break;
    case SwipeDirection::Right: break;
  }
}

bool PlayerAnimationManager::TouchAttackCheck() const {
  // isAttacking is left out on purpose of the chain: a press during the first strike must pass so
  // that StartStrike can begin the second. Once isAttacking2 is up, further presses are refused.
  return Standing() && !isHardAttacking && !isAttacking2 && !AnySmokeStage();
}

void PlayerAnimationManager::TouchAttack() {
  if (TouchAttackCheck()) StartStrike();
}

void PlayerAnimationManager::StartStrike() {
  // Launched before either strike routine starts; LaunchGhost itself decides whether the target is
  // far enough away.
  LaunchGhost();
  if (!isAttacking)
    StartRoutine("PlayerAttack", PlayerAttack());
  else
    StartRoutine("PlayerAttack2", PlayerAttack2());
  PlaySound("attackVoice" + std::to_string(Random::Range(1, 6)), Random::Range(1.0f, 1.1f));
  const float m = SprintMult();
  // While sprinting, the pitch is drawn around the sprint multiplier, so 2.0 gives 1.9 to 2.1 and
  // the sound keeps up with the faster animation.
  float pitch = isSprinting ? Random::Range(m - 0.1f, m + 0.1f) : Random::Range(1.0f, 1.3f);
  PlaySound("attack" + std::to_string(Random::Range(1, 6)), pitch);
}

void PlayerAnimationManager::StartSlide() {
  PlaySound("slideVoice", Random::Range(0.9f, 1.1f));
  StartRoutine("PlayerDash", PlayerDash());
}

void PlayerAnimationManager::StartJump() {
  if (rb) {
    float x = transform().position().x;
    // Forward speed is given only behind the mark. From the mark onwards the jump goes straight
    // up, and Update removes the forward part once a flight reaches the mark.
    rb->SetVelocity({x < forwardJumpBelowX ? forwardSpeed : 0.0f, jumpSpeed});
  }
  PlaySound("jumpVoice", Random::Range(0.9f, 1.1f));
  StartRoutine("PlayerJump", PlayerJump());
}

void PlayerAnimationManager::ThrowSmokeBomb() {
  if (Standing() && !isHardAttacking) SmokeSelection();
}

// Finds the highest smoke stage still running and starts the one after it. With none running that
// is stage 1. Without the Heavenly Sword any running stage refuses the throw; with it, stages 1
// and 2 running lead to stage 3, and stage 5 is the last.
void PlayerAnimationManager::SmokeSelection() {
  int highest = 0;
  for (int s = 1; s <= 5; ++s)
    if (*StageFlag(s)) highest = s;
  if (highest > 0 && (!isHeavenlySwordEquipped || highest == 5)) return;
  PlaySound("smokeVoice" + std::to_string(Random::Range(1, 3)), 1.0f);
  // Each stage gets its own routine name because several can overlap, each waiting out its own
  // smoke.
  StartRoutine("PlayerTeleport" + std::to_string(highest + 1), PlayerTeleport(highest + 1));
}

bool* PlayerAnimationManager::StageFlag(int stage) {
  bool* flags[] = {&isTeleporting, &isTeleporting2, &isTeleporting3, &isTeleporting4, &isTeleporting5};
  // Clamping keeps the index inside the array: stage 0 gives the first flag and stage 9 the fifth.
  // The pointer leads to the member itself, so writing through it changes the real state.
  return flags[std::clamp(stage, 1, 5) - 1];
}

// ------------------------------------------------------------------ ghosts and entry points

engine::SceneObject* PlayerAnimationManager::LaunchProjectile() {
  if (!projectile) return nullptr;
  engine::SceneObject* p = engine::Engine::Get().Instantiate(*projectile, transform().position());
  engine::Log::Debug("Instantiating Projectile");
  return p;
}

void PlayerAnimationManager::LaunchGhost() {
  TargetLock* sensor = Manager<TargetLock>();
  // A ghost is sent only at a locked enemy more than 25 units away; at exactly 25 or nearer the
  // strike goes without one.
  if (!sensor || !sensor->isEnemyLocked || sensor->distFromEnemy <= 25.0f) return;
  engine::SceneObject* enemy = sensor->enemy.get();
  if (!enemy) return;
  engine::SceneObject* ghost = LaunchProjectile();
  auto* p = ghost ? ghost->GetComponent<Projectile>() : nullptr;
  if (!p) return;
  auto* box = enemy->GetComponent<engine::BoxCollider2D>();
  // The ghost aims for the right edge of the enemy's box, or for the enemy's position when it has
  // no box collider.
  p->targetPosX = box ? box->bounds().max().x : enemy->transform.position().x;
  p->targetEnemy = enemy->ref();
}

// Makes no checks of its own, so the caller decides when a hard attack may begin.
void PlayerAnimationManager::HardAttack() { StartRoutine("PlayerHardAttack", PlayerHardAttack()); }

void PlayerAnimationManager::SetIsSlowMo(bool val) {
  if (animator) animator->SetBool("isSlowMo", val);
}

void PlayerAnimationManager::FireTrigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

void PlayerAnimationManager::StartRun() { FireTrigger("PlayerRun"); }

void PlayerAnimationManager::StopJumping() {
  // Stopping the routine skips its last lines, so the landing sound is not played and isJumping
  // has to be lowered here.
  StopRoutine("PlayerJump");
  isJumping = false;
  static constexpr const char* kRunState = "Run";
  if (animator) animator->Play(kRunState);
}

void PlayerAnimationManager::StartPlayerResurrect() { StartRoutine("PlayerResurrect", PlayerResurrect()); }

engine::SpriteRenderer* PlayerAnimationManager::Sprite() const {
  return gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
}

void PlayerAnimationManager::SetPlayerAlpha(float a) {
  if (auto* s = Sprite()) s->color.a = a;
}

void PlayerAnimationManager::SetEnemyContacts(bool on) {
  int player = engine::Physics2D::NameToLayer("Player");
  int enemy = engine::Physics2D::NameToLayer("Enemy");
  // The engine call takes "ignore", the opposite of this parameter, hence the negation. Layers
  // that were not found are left alone.
  if (player >= 0 && enemy >= 0) engine::Physics2D::IgnoreLayerCollision(player, enemy, !on);
}

// Returns the ninja to a neutral state from the middle of any move. A new move that changes the
// sprite, the layers or the animator needs its undoing added here, since its routine may not reach
// its end.
void PlayerAnimationManager::Stop() {
  StopAllRoutines();
  // The stopped routines can no longer lower their flags, and one left raised would go on refusing
  // strikes, slides or jumps.
  isAttacking = isAttacking2 = isDashing = isJumping = isHardAttacking = false;
  isTeleporting = isTeleporting2 = isTeleporting3 = isTeleporting4 = isTeleporting5 = false;
  isResurrecting = isSprinting = isInvulnerable = false;
  isSprintButtonPressed = isJumpSwipePressed = isSlideSwipePressed = isSmokeSwipePressed = false;
  if (animator) {
    animator->SetFloat("SprintMultiplier", 1.0f);
    animator->SetBool("isSlowMo", false);
  }
  // The collider and sprite are switched on and made opaque whatever state they were left in.
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
  if (auto* s = Sprite()) {
    s->SetEnabled(true);
    s->color.a = 1.0f;
  }
  if (rb) rb->gravityScale = gravity;
  SetSprintLineColor(engine::Color(0, 0, 0, 0));
  // Both fades share this clock, so it is cleared together with their flags; otherwise a pending
  // fade would recolour the line just made transparent.
  t = 0.0f;
  sprintStartFlag = sprintStopFlag = false;
  if (auto* ps = sprintEffectScreen.get()) ps->Stop();
  if (auto* smoke = lastSmoke_.get())
    if (auto* ps = smoke->GetComponent<engine::ParticleSystem>()) ps->Stop();
  StopSound("sprinting");
  // A smoke stage cut short would otherwise leave enemies passing through the ninja.
  SetEnemyContacts(true);
}

// ------------------------------------------------------------------ sprint

void PlayerAnimationManager::SetSprint(bool on) {
  // Acts only on a change of state, so calling it each frame does not restart the sounds or the
  // fade.
  if (on && !isSprinting) SprintOn();
  if (!on && isSprinting) SprintOff();
}

void PlayerAnimationManager::SprintOn() {
  isSprinting = true;
  PlaySound("sprintStart", Random::Range(1.0f, 1.5f));
  PlaySound("sprinting", 1.0f);
  t = 0.0f;
  // Starting one fade cancels the other, because they share t and would write opposite colours to
  // the same line.
  sprintStartFlag = true;
  sprintStopFlag = false;
  if (auto* ps = sprintEffectScreen.get()) ps->Play();
  Shake(2.0f, 0.1f);
  const float jewel = Manager<GameRun>() ? Manager<GameRun>()->grandJewelSprintMult : 3.0f;
  // With the Grand Jewel's multiplier in force the animation runs at that value less 0.5, so 3.0
  // gives 2.5. Any other multiplier gives 1.5.
  const float v = SprintMult() == jewel ? jewel - 0.5f : 1.5f;
  if (animator) animator->SetFloat("SprintMultiplier", v);
  if (KeyboardAllowed()) engine::Log::Info("Sprint Multiplier added");
  // Must be read before the dust speed is overwritten just below, because SprintOff sets this
  // value back.
  prevDustParticleSpeed = Manager<GameRun>() ? Manager<GameRun>()->GetDustParticleSpeed() : 1.0f;
  if (Manager<GameRun>()) Manager<GameRun>()->SetDustParticle(v);
}

void PlayerAnimationManager::SprintOff() {
  isSprinting = false;
  StopSound("sprinting");
  PlaySound("sprintStop", Random::Range(2.75f, 3.0f));
  if (animator) animator->SetFloat("SprintMultiplier", 1.0f);
  if (KeyboardAllowed()) engine::Log::Info("--- Sprint Multiplier removed");
  t = 0.0f;
  sprintStartFlag = false;
  sprintStopFlag = true;
  if (auto* ps = sprintEffectScreen.get()) ps->Stop();
  if (Manager<GameRun>()) Manager<GameRun>()->SetDustParticle(prevDustParticleSpeed);
}

void PlayerAnimationManager::SetSprintLineColor(engine::Color c) {
  // The colour tints the whole line; the line itself fades out towards its tail.
  if (auto* line = sprintLine.get()) {
    line->startColor = c;
    line->endColor = c.WithAlpha(0.0f);
  }
}

void PlayerAnimationManager::SprintStartCheck() {
  if (!sprintStartFlag) return;
  // Red, green, blue and alpha rise together, so the line grows from clear black to opaque white.
  float k = std::clamp(t, 0.0f, 1.0f);
  engine::Color c(k, k, k, k);
  SetSprintLineColor(c);
  t += sprintLerp * engine::Time::deltaTime();
  // Tests the colour just applied rather than the advanced t, so the fade ends only after full
  // brightness has been written to the line.
  if (c.a >= 1.0f) sprintStartFlag = false;
}

void PlayerAnimationManager::SprintStopCheck() {
  if (!sprintStopFlag) return;
  // The same clock run backwards: at t 0.25 the line stands at 0.75, and the fade ends once zero
  // has been applied.
  float k = 1.0f - std::clamp(t, 0.0f, 1.0f);
  engine::Color c(k, k, k, k);
  SetSprintLineColor(c);
  t += sprintLerp * engine::Time::deltaTime();
  if (c.a <= 0.0f) sprintStopFlag = false;
}

// ------------------------------------------------------------------ moves

// The strikes' shape: raise the flag, fire the trigger, wait the clip, lower the flag.
engine::Routine PlayerAnimationManager::TimedMove(bool& flag, const char* trigger, float duration, const char* endLog) {
  // The flag is held by reference across the wait, so it must be a member of this component and
  // not a caller's local. The trigger and log text are likewise kept as bare pointers, which
  // string literals satisfy.
  flag = true;
  FireTrigger(trigger);
  LogLength(duration);
  co_await engine::WaitForSeconds{duration};
  engine::Log::Info(endLog);
  flag = false;
}

engine::Routine PlayerAnimationManager::PlayerAttack() {
  return TimedMove(isAttacking, "PlayerAttack", Duration(attackAnimation, attackAnimationSpeed),
                   "ended attack animation");
}

// The second strike lasts the hard attack's clip, and the hard attack the second strike's.
engine::Routine PlayerAnimationManager::PlayerAttack2() {
  return TimedMove(isAttacking2, "PlayerAttack2", Duration(hardAttackAnimation, hardAttackAnimationSpeed),
                   "ended attack2 animation");
}

engine::Routine PlayerAnimationManager::PlayerHardAttack() {
  return TimedMove(isHardAttacking, "PlayerHardAttack", Duration(attack2Animation, attack2AnimationSpeed),
                   "ended hardAttack animation");
}

engine::Routine PlayerAnimationManager::PlayerDash() {
  isDashing = true;
  const float m = SprintMult();
  PlaySound("slide", isSprinting ? Random::Range(m - 0.1f, m + 0.1f) : Random::Range(0.9f, 1.0f));
  FireTrigger("PlayerDash");
  float d = Duration(dashAnimation, dashAnimationSpeed);
  engine::Log::Info("Length of current animation  = " + FormatFloat(dashAnimation) + " will wait for " +
                    FormatFloat(d));
  // The wait runs in game time, so a slowed game also lengthens the time during which isDashing
  // blocks another slide.
  co_await engine::WaitForSeconds{d};
  engine::Log::Info("ended dash animation");
  isDashing = false;
}

engine::Routine PlayerAnimationManager::PlayerJump() {
  isJumping = true;
  // Re-arms InputState's landing handler, which plays the grass sound and shakes the camera on the
  // next ground contact and then raises the flag again.
  if (inputState) inputState->fallingFlag = false;
  const float m = SprintMult();
  PlaySound("grassStep6", isSprinting ? Random::Range(m - 0.2f, m + 0.2f) : Random::Range(0.9f, 1.1f));
  FireTrigger("PlayerJump");
  float d = Duration(jumpAnimation, jumpAnimationSpeed);
  LogLength(d);
  co_await engine::WaitForSeconds{d};
  engine::Log::Info("ended jump animation");
  // The multiplier was read at take-off, but isSprinting is read now, so a sprint begun or ended
  // in the air changes the landing's pitch.
  PlaySound("bodyLand", isSprinting ? Random::Range(m - 0.1f, m + 0.1f) : Random::Range(1.0f, 1.3f));
  isJumping = false;
}

engine::Routine PlayerAnimationManager::PlayerTeleport(int stage) {
  *StageFlag(stage) = true;
  FireTrigger("PlayerSmoke");
  PlaySound("smoke2", Random::Range(1.0f, 1.5f));
  if (smokeExplosion) {
    // Without a spawner object the burst appears at the ninja's own position.
    glm::vec3 at = smokeExplosionSpawner ? smokeExplosionSpawner->transform.position() : transform().position();
    if (engine::SceneObject* burst = SceneObjectUtil::Instantiate(*smokeExplosion, at)) lastSmoke_ = burst->ref();
  }
  Shake(3.0f, 0.25f);
  engine::Color tint = Sprite() ? Sprite()->color : engine::Color::White();
  SetPlayerAlpha(0.5f);
  // Contacts are off for the whole smoke, so enemies pass through; the end of the last stage or
  // Stop turns them on again.
  SetEnemyContacts(false);
  co_await engine::WaitForSeconds{smokeDuration};
  bool later = false;
  // Only the last overlapping stage may end the vanish. If stage 1 runs out while stage 2 is
  // active, the ninja stays half transparent and untouchable, and stage 2 restores him when it
  // ends.
  for (int s = stage + 1; s <= 5; ++s) later = later || *StageFlag(s);
  if (!later) {
    // Alpha is written as 1 rather than taken from tint, because a stage begun during another one
    // saved the colour at half alpha.
    if (auto* sprite = Sprite()) sprite->color = engine::Color(tint.r, tint.g, tint.b, 1.0f);
    SetEnemyContacts(true);
  }
  *StageFlag(stage) = false;
}

engine::Routine PlayerAnimationManager::PlayerResurrect() {
  isResurrecting = true;
  // Animator and wait both run on real time, so the revival plays even while game time is slowed
  // or stopped. The normal mode is put back after the wait.
  if (animator) animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  FireTrigger("PlayerResurrect");
  float length = 0.0f;
  if (animator) {
    engine::AnimatorStateInfo info = animator->GetCurrentStateInfo();
    auto clips = animator->GetCurrentClipInfo();
    engine::Log::Info("Name of Clip = " +
                      (clips.empty() ? std::string() : (clips[0].clip ? clips[0].clip->name : std::string())));
    engine::Log::Info("Clip Speed  = " + FormatFloat(info.speed * info.speedMultiplier * animator->speed));
    length = info.length;
    engine::Log::Info("isName  Resurrect = " + std::string(info.IsName("Resurrect") ? "True" : "False"));
    engine::Log::Info("isName  Death = " + std::string(info.IsName("Death") ? "True" : "False"));
    engine::Log::Info("Length of Resurrection Animation  = " + FormatFloat(info.length));
    engine::Log::Info("Speed of Resurrection Animation = " + FormatFloat(info.speed));
    engine::Log::Info("SpeedMultiplier of Resurrection Animation = " + FormatFloat(info.speedMultiplier));
  }
  // Only a third of the reported length is waited: 3 seconds gives 1. Without an animator the
  // length stays 0.
  co_await engine::WaitForSecondsRealtime{length / 3.0f};
  engine::Log::Info("Ended Resurrection Animation");
  if (animator) animator->updateMode = engine::AnimatorUpdateMode::Normal;
  isResurrecting = false;
}

void PlayerAnimationManager::WriteState(nlohmann::json& out) const {
  out["isAttacking"] = isAttacking;
  out["isAttacking2"] = isAttacking2;
  out["isDashing"] = isDashing;
  out["isJumping"] = isJumping;
  out["isHardAttacking"] = isHardAttacking;
  out["isTeleporting"] = isTeleporting;
  out["isTeleporting2"] = isTeleporting2;
  out["isTeleporting3"] = isTeleporting3;
  out["isTeleporting4"] = isTeleporting4;
  out["isTeleporting5"] = isTeleporting5;
  out["isSprinting"] = isSprinting;
  out["isInvulnerable"] = isInvulnerable;
  out["isResurrecting"] = isResurrecting;
  out["isHeavenlySwordEquipped"] = isHeavenlySwordEquipped;
  out["isSprintButtonPressed"] = isSprintButtonPressed;
}

}  // namespace zanshin
