// The kill routines of the ring: what each grade does to the locked enemy, the
// screen and the score once the strike has been graded.
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundManager.h"
#include "game/effects/AnimatedTexture.h"
#include "game/effects/CameraShake.h"
#include "game/effects/DamageTextController.h"
#include "game/effects/ShatterManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/Projectile.h"
#include "game/menus/StatsMenu.h"
#include "game/shared/Comfort.h"
#include "game/shared/GameRun.h"
#include "game/shared/PauseMenu.h"
#include "game/shared/PlayerMoves.h"
#include "game/strike/NinjaSesnor_Spawner.h"
#include "game/strike/RingShrink.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/world/InstantVelocity.h"
#include "game/world/SceneObjectUtil.h"
#include "game/world/Spawner.h"

namespace zanshin {

namespace {
using engine::Random;
using engine::SceneObject;

void Play(const std::string& name, float pitch) {
  if (auto* sm = Manager<SoundManager>()) sm->Play(name, pitch);
}
void Shake(float intensity, float seconds) {
  if (auto* s = Manager<CameraShake>()) s->Shake(intensity, seconds);
}
GameRun* Run() { return Manager<GameRun>(); }
// Score and time pop-ups run on the routine's own component, so stopping it abandons them.
void Award(engine::Component& host, int points, int seconds) {
  GameRun* run = Run();
  if (!run || !host.isActiveAndEnabled()) return;
  host.StartRoutine(run->UpdateScore(points));
  run->IncPerfectKill();
  run->IncrementStreak();
  host.StartRoutine(run->UpdateTime(seconds));
}
engine::BoxCollider2D* BoxOf(SceneObject* o) { return o ? o->GetComponent<engine::BoxCollider2D>() : nullptr; }
void SetMoverPaused(SceneObject* o, bool paused) {
  if (auto* iv = o ? o->GetComponent<InstantVelocity>() : nullptr) iv->isPaused = paused;
}
void SetAnimation(SceneObject* o, bool on) {
  if (auto* a = o ? o->GetComponentInChildren<engine::Animator>(true) : nullptr) a->SetEnabled(on);
}
void SetScrolling(SceneObject* o, bool paused) {
  if (auto* a = o ? o->GetComponent<AnimatedTexture>() : nullptr) a->isPaused = paused;
}
std::vector<engine::Ref<SceneObject>> Tagged(const char* tag) {
  std::vector<engine::Ref<SceneObject>> out;
  for (auto* o : engine::Engine::Get().FindGameObjectsWithTag(tag)) out.push_back(o->ref());
  return out;
}
}  // namespace

// ------------------------------------------------------------------ shared pieces

float RingShrink::EffectDuration(const engine::Template* effect) {
  SceneObject* proto = effect ? effect->prototype() : nullptr;
  auto* ps = proto ? proto->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
  return ps ? ps->duration : 0.0f;
}

void RingShrink::Recycle(const engine::Ref<SceneObject>& obj) {
  if (auto* o = obj.get())
    if (o->activeInHierarchy()) SceneObjectUtil::Destroy(o);
}

float RingShrink::SlashPitch(float lo, float hi) const {
  PlayerMoves* pam = playerAnimMgr.get();
  return pam && pam->isSprinting ? Random::Range(1.9f, 2.1f) : Random::Range(lo, hi);
}

void RingShrink::Slash() {
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  SceneObject* e = sensor ? sensor->enemy.get() : nullptr;
  PlayerMoves* pam = playerAnimMgr.get();
  if (auto* box = BoxOf(e); box && pam && pam->projectile)
    if (SceneObject* proto = pam->projectile->prototype())
      if (auto* p = proto->GetComponent<Projectile>()) p->PlaySlash(box->bounds().min().x);
  std::string name = isBloodOn ? "goreSlash" + std::to_string(Random::Range(1, 3))
                               : "swordSlash" + std::to_string(Random::Range(1, 5));
  Play(name, SlashPitch(0.9f, 1.1f));
}

EnemyType RingShrink::RemoveLockedEnemy() {
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  SceneObject* e = sensor ? sensor->enemy.get() : nullptr;
  auto* en = e ? e->GetComponent<Enemy>() : nullptr;
  EnemyType type = en ? en->type : static_cast<EnemyType>(-1);
  if (e && e->activeInHierarchy()) SceneObjectUtil::Destroy(e);
  if (en) {
    en->isDestroyable = false;
    IncEnemyKills(type);
  }
  return type;
}

engine::Ref<SceneObject> RingShrink::ShowRipple(const engine::Template* effect) {
  glm::vec3 at = ring ? ring->transform.position() : transform().position();
  SceneObject* r = effect ? SceneObjectUtil::Instantiate(*effect, at) : nullptr;
  if (!r) return {};
  r->transform.localScale = {rippleScale, rippleScale, rippleScale};
  if (auto* ps = r->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
  ripple = r->ref();
  return ripple;
}

SceneObject* RingShrink::PlayBloodExplosion() {
  return PlayBloodExplosion(ring ? ring->transform.position() : transform().position());
}

SceneObject* RingShrink::PlayBloodExplosion(glm::vec3 position) {
  if (!isBloodOn || !bloodExplosion) return nullptr;
  SceneObject* blood = SceneObjectUtil::Instantiate(*bloodExplosion, position);
  if (blood)
    if (auto* ps = blood->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
  Play("bloodExplosion" + std::to_string(Random::Range(1, 3)), Random::Range(0.9f, 1.2f));
  return blood;
}

engine::Routine RingShrink::StopBloodExplosion(engine::Ref<SceneObject> blood, const engine::Template* rippleT) {
  if (!isBloodOn) co_return;
  float wait = EffectDuration(bloodExplosion) - EffectDuration(rippleT);
  if (wait > 0.0f) co_await engine::WaitForSecondsRealtime{wait};
  Recycle(blood);
}

void RingShrink::IncEnemyKills(EnemyType type) {
  switch (type) {
    case EnemyType::WALK: StatsMenu::IncWalkingEnemiesKilled(); break;
    case EnemyType::RUN: StatsMenu::IncRunningEnemiesKilled(); break;
    case EnemyType::DOUBLE_ATTACK: StatsMenu::IncDualStrikingEnemiesKilled(); break;
    case EnemyType::SPIN: StatsMenu::IncSpinEnemiesKilled(); break;
    case EnemyType::JUMP:
    case EnemyType::DASH:
    case EnemyType::CITIZEN: break;
    default:
      if (static_cast<int32_t>(type) > 6)
        engine::Log::Warning(std::to_string(static_cast<int32_t>(type)) + " is an unkown enemyType");
  }
}

void RingShrink::Stop() {
  engine::Log::Debug("RingShrink stopped");
  StopAllRoutines();
  for (const char* tag : {"BloodExplosion", "Ripple"})
    for (auto& o : Tagged(tag)) {
      if (auto* ps = o->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Stop();
      Recycle(o);
    }
  for (auto& o : Tagged("DamageText")) Recycle(o);
}

// ------------------------------------------------------------------ the routines

engine::Routine RingShrink::activateRipple() {
  Play("goodHit", Random::Range(0.9f, 1.1f));
  Slash();
  RemoveLockedEnemy();
  engine::Ref<SceneObject> blood;
  if (SceneObject* b = PlayBloodExplosion()) blood = b->ref();
  Shake(goodCamShakeIntensity, regCamShakeTime);
  engine::Ref<SceneObject> mine = ShowRipple(rippleEffect);
  if (GameRun* run = Run()) run->IncrementStreak();
  co_await engine::WaitForSeconds{EffectDuration(rippleEffect)};
  Recycle(mine);
  StartRoutine(StopBloodExplosion(blood, rippleEffect));
}

engine::Routine RingShrink::activateAwfulRipple() {
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  SceneObject* e = sensor ? sensor->enemy.get() : nullptr;
  auto* en = e ? e->GetComponent<Enemy>() : nullptr;
  const bool citizen = en && en->type == EnemyType::CITIZEN;
  Slash();
  RemoveLockedEnemy();
  engine::Log::Debug("Awful strike at " + FormatFloat(sensor ? sensor->distFromEnemy : 0.0f));
  engine::Ref<SceneObject> blood;
  if (SceneObject* b = PlayBloodExplosion()) blood = b->ref();
  if (citizen) {
    Play("disgraceful", SlashPitch(1.0f, 1.1f));
    Play("citizenDeath", SlashPitch(1.0f, 1.1f));
  }
  Play("awfulHit", Random::Range(0.9f, 1.1f));
  if (citizen)
    Shake(disgracefulCamShakeIntensity, perfectCamShakeTime);
  else
    Shake(awfulCamShakeIntensity, regCamShakeTime);
  engine::Ref<SceneObject> mine = ShowRipple(awfulRippleEffect);
  if (GameRun* run = Run()) run->ResetStreak();
  Play("streakDown", 1.0f);
  co_await engine::WaitForSeconds{EffectDuration(awfulRippleEffect)};
  Recycle(mine);
  StartRoutine(StopBloodExplosion(blood, awfulRippleEffect));
}

engine::Routine RingShrink::ActivatePerfectRippleNoSlowMo() {
  Play("perfectHit", 1.0f);
  Slash();
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  SceneObject* e = sensor ? sensor->enemy.get() : nullptr;
  glm::vec3 place = e ? e->transform.position() : transform().position();
  RemoveLockedEnemy();
  engine::Ref<SceneObject> blood;
  if (SceneObject* b = PlayBloodExplosion()) blood = b->ref();
  Shake(perfectCamShakeIntensity, perfectCamShakeTime);
  engine::Ref<SceneObject> mine = ShowRipple(perfectRippleEffect);
  DamageTextController::CreateDamageText("PERFECT!", 500, place);
  Award(*this, 500, perfectTimeAward);
  co_await engine::WaitForSecondsRealtime{EffectDuration(perfectRippleEffect) - 0.5f};
  Recycle(mine);
  StartRoutine(StopBloodExplosion(blood, perfectRippleEffect));
}

engine::Routine RingShrink::activatePerfectRipple() {
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  engine::Ref<SceneObject> target = sensor ? sensor->enemy : engine::Ref<SceneObject>();
  auto targetEnemy = [&]() -> Enemy* { return target ? target->GetComponent<Enemy>() : nullptr; };
  auto paused = [] { return PauseMenu::isPaused; };
  slowMoKills++;

  // 1. Freeze the field.
  isRingPaused = true;
  SetMoverPaused(target.get(), true);
  auto enemies = Tagged("Enemy");
  auto pickups = Tagged("Pickup");
  auto slideWarnings = Tagged("SlideWarning");
  auto jumpWarnings = Tagged("JumpWarning");
  for (auto& o : enemies) {
    SetMoverPaused(o.get(), true);
    SetAnimation(o.get(), false);
  }
  for (auto* list : {&pickups, &slideWarnings, &jumpWarnings})
    for (auto& o : *list) SetMoverPaused(o.get(), true);
  for (auto& b : backgrounds) SetScrolling(b.get(), true);
  if (auto* g = foreGround.get()) g->isPaused = true;
  if (EnemySpawner* s = enemySpawner.get()) {
    s->Pause();
    s->isActive = false;
  }
  if (Spawner* s = timeOrbSpawner.get()) s->isActive = false;

  // 2. The perfect ring and the slow-down.
  if (auto* pr = perfectRing.get()) {
    if (auto* box = BoxOf(target.get())) pr->transform.SetPosition(box->bounds().center);
    pr->SetActive(true);
  }
  if (GameRun* run = Run()) run->ManipulateTime(0.25f, 1.0f);
  if (paused()) co_await engine::WaitWhile{paused};

  // 4. The hard attack.
  Play("slowMoStart", 1.0f);
  Comfort::Rumble(0.6f, 250);  // a perfect strike, felt
  if (auto* shatter = Manager<ShatterManager>()) shatter->SetColorGrading(true);
  PlayerMoves* pam = playerAnimMgr.get();
  if (pam) {
    pam->HardAttack();
    pam->SetIsSlowMo(true);
  }
  Play("perfectVoice" + std::to_string(Random::Range(1, 5)), 1.0f);
  if (Enemy* en = targetEnemy()) en->isPerfectAttackable = true;

  // 5. The ghosts.
  for (int i = 0; i < numGhosts; ++i) {
    if (paused()) co_await engine::WaitWhile{paused};
    pam = playerAnimMgr.get();
    SceneObject* ghost = pam ? pam->LaunchProjectile() : nullptr;
    if (ghost) {
      lastProjectile = ghost->ref();
      if (auto* p = ghost->GetComponent<Projectile>()) {
        p->targetEnemy = target;
        auto* box = BoxOf(target.get());
        p->targetPosX = box ? box->bounds().max().x : 0.0f;
      }
      ghostsLaunched++;
    }
    co_await engine::WaitForSecondsRealtime{0.1f};
    engine::Log::Debug("Spawned Ghost " + std::to_string(i));
  }

  // 6-8. The last ghost lands, time comes back, the screen shatters.
  co_await engine::WaitWhile{[this] { return static_cast<bool>(lastProjectile); }};
  if (Enemy* en = targetEnemy()) en->isPerfectAttackable = false;
  if (GameRun* run = Run()) run->ManipulateTime(run->speedMult, 0.25f);
  if (paused()) co_await engine::WaitWhile{paused};
  glm::vec3 ringAt = ring ? ring->transform.position() : (target ? target->transform.position() : glm::vec3(0.0f));
  if (auto* shatter = Manager<ShatterManager>()) shatter->Shatter(ringAt);
  co_await engine::WaitForSecondsRealtime{0.3f};
  if (auto* shatter = Manager<ShatterManager>()) shatter->SetColorGrading(false);
  if ((pam = playerAnimMgr.get())) pam->SetIsSlowMo(false);
  Play("slowMoEnd", 1.0f);
  co_await engine::WaitForSecondsRealtime{0.1f};

  // 9. The enemy goes.
  if (auto* pr = perfectRing.get()) pr->SetActive(false);
  glm::vec3 place = target ? target->transform.position() : transform().position();
  Enemy* en = targetEnemy();
  EnemyType type = en ? en->type : static_cast<EnemyType>(-1);
  if (SceneObject* t0 = target.get(); t0 && t0->activeInHierarchy()) SceneObjectUtil::Destroy(t0);
  if (en) {
    en->isDestroyable = false;
    IncEnemyKills(type);
  }
  if (auto* box = BoxOf(target.get())) box->SetEnabled(true);
  isRingPaused = false;
  engine::Ref<SceneObject> blood;
  if (SceneObject* b = PlayBloodExplosion(place)) blood = b->ref();
  Shake(perfectCamShakeIntensity, perfectCamShakeTime);
  Play("perfectHit", 1.0f);
  if ((pam = playerAnimMgr.get())) pam->StartRun();

  // 10. Thaw, in order.
  for (auto& o : enemies) {
    SetMoverPaused(o.get(), false);
    SetAnimation(o.get(), true);
  }
  for (auto& o : pickups) SetMoverPaused(o.get(), false);
  for (auto& b : backgrounds) SetScrolling(b.get(), false);
  for (auto& o : slideWarnings) SetMoverPaused(o.get(), false);
  for (auto& o : jumpWarnings) SetMoverPaused(o.get(), false);
  if (auto* g = foreGround.get()) g->isPaused = false;
  if (EnemySpawner* s = enemySpawner.get()) {
    s->isActive = true;
    s->Resume();
  }
  if (Spawner* s = timeOrbSpawner.get()) s->isActive = true;

  // 11-12. The award.
  engine::Ref<SceneObject> mine = ShowRipple(perfectRippleEffect);
  if (mine) mine->transform.SetPosition(place + glm::vec3(0.0f, 20.0f, 0.0f));
  DamageTextController::CreateDamageText("PERFECT!", 500, place);
  Award(*this, 500, perfectTimeAward);
  co_await engine::WaitForSecondsRealtime{EffectDuration(perfectRippleEffect) - 0.5f};
  Recycle(mine);
  StartRoutine(StopBloodExplosion(blood, perfectRippleEffect));
}

void RingShrink::DestroyEnemy(SceneObject* enemy) {
  if (enemy) StartRoutine(ExplodeEnemy(enemy->ref()));
}

engine::Routine RingShrink::ExplodeEnemy(engine::Ref<SceneObject> enemy) {
  Play("goodHit", Random::Range(0.9f, 1.1f));
  auto* box = BoxOf(enemy.get());
  glm::vec3 at = box ? box->bounds().center : (enemy ? enemy->transform.position() : glm::vec3(0.0f));
  if (SceneObject* e = enemy.get()) {
    SceneObjectUtil::Destroy(e);
    if (auto* en = e->GetComponent<Enemy>()) en->isDestroyable = false;
  }
  engine::Ref<SceneObject> blood;
  if (SceneObject* b = PlayBloodExplosion(at)) blood = b->ref();
  Shake(goodCamShakeIntensity, regCamShakeTime);
  co_await engine::WaitForSecondsRealtime{EffectDuration(bloodExplosion)};
  Recycle(blood);
}

}  // namespace zanshin
