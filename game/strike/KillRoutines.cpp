// The kill routines of the ring: what each grade does to the locked enemy, the
// screen and the score once the strike has been graded.
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SoundManager.h"
#include "game/effects/CameraShake.h"
#include "game/effects/DamageTextController.h"
#include "game/effects/ShatterManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/Projectile.h"
#include "game/records/StatsCounters.h"
#include "game/shared/Comfort.h"
#include "game/shared/GameRun.h"
#include "game/shared/GameStatics.h"
#include "game/shared/PlayerMoves.h"
#include "game/strike/FieldFreeze.h"
#include "game/strike/NinjaSesnor_Spawner.h"
#include "game/strike/RingShrink.h"
#include "game/util/Colliders.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/util/Tagged.h"
#include "game/world/EnemyKinds.h"
#include "game/world/SceneObjectUtil.h"
#include "game/world/Spawner.h"

namespace zanshin {

namespace {
using engine::Random;
using engine::SceneObject;

void Shake(float intensity, float seconds) {
  if (auto* s = Manager<CameraShake>()) s->Shake(intensity, seconds);
}
// A perfect kill's streak and seconds; the seconds' pop-up runs on the routine's own
// component, so stopping it abandons them.
void AwardPerfect(engine::Component& host, int seconds) {
  GameRun* run = Manager<GameRun>();
  // Without a run, or with an inactive host, neither the streak nor the seconds are given.
  if (!run || !host.isActiveAndEnabled()) return;
  run->IncrementStreak();
  host.StartRoutine(run->UpdateTime(seconds));
}
}  // namespace

// ------------------------------------------------------------------ shared pieces

float RingShrink::EffectDuration(const engine::Template* effect) {
  // Read from the template's prototype, so the length is known without an instance in the scene. A
  // missing template, prototype or particle system gives 0, and the waits built on it shrink
  // accordingly.
  SceneObject* proto = effect ? effect->prototype() : nullptr;
  auto* ps = proto ? proto->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
  return ps ? ps->duration : 0.0f;
}

void RingShrink::Recycle(const engine::Ref<SceneObject>& obj) {
  // An empty reference or an object already inactive is skipped, so recycling the same effect
  // twice does nothing the second time.
  if (auto* o = obj.get())
    if (o->activeInHierarchy()) SceneObjectUtil::Destroy(o);
}

float RingShrink::SlashPitch(float lo, float hi) const {
  PlayerMoves* pam = playerAnimMgr.get();
  // While the player sprints, the caller's range is ignored and the pitch is about 2, roughly
  // double the usual one.
  return pam && pam->isSprinting ? Random::Range(1.9f, 2.1f) : Random::Range(lo, hi);
}

void RingShrink::Slash() {
  // Call this before the locked enemy is removed: the slash is placed at the left edge of that
  // enemy's box. It is played through the ghost template's prototype, so no ghost is launched for
  // it. Without an enemy box or a player only the slash sound below is heard.
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  SceneObject* e = sensor ? sensor->enemy.get() : nullptr;
  PlayerMoves* pam = playerAnimMgr.get();
  if (auto* box = BoxOf(e); box && pam && pam->projectile)
    if (SceneObject* proto = pam->projectile->prototype())
      if (auto* p = proto->GetComponent<Projectile>()) p->PlaySlash(box->bounds().min().x);
  std::string name = isBloodOn ? "goreSlash" + std::to_string(Random::Range(1, 3))
                               : "swordSlash" + std::to_string(Random::Range(1, 5));
  PlaySound(name, SlashPitch(0.9f, 1.1f));
}

EnemyType RingShrink::RemoveLockedEnemy() {
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  return RemoveStruckEnemy(sensor ? sensor->enemy.get() : nullptr);
}

EnemyType RingShrink::RemoveStruckEnemy(SceneObject* e) {
  auto* en = e ? e->GetComponent<Enemy>() : nullptr;
  // The type is read before the enemy is destroyed. It stays -1 for a null object or one without
  // an Enemy, and that -1 also overwrites lastStruck_, so a report made afterwards never carries
  // the kind of an earlier strike.
  EnemyType type = en ? en->type : static_cast<EnemyType>(-1);
  if (e && e->activeInHierarchy()) SceneObjectUtil::Destroy(e);
  if (en) en->isDestroyable = false;
  // Counted in the statistics when the strike is reported.
  lastStruck_ = type;
  return type;
}

// The member `ripple` holds the latest ripple, while the returned reference belongs to the caller.
// A routine recycles its own reference after its wait, so a newer strike's ripple is not taken
// away by an older routine. The result is empty when there is no effect to show.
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
  // With blood switched off or no template there is neither effect nor sound, and callers must
  // accept the nullptr.
  if (!isBloodOn || !kills.bloodExplosion) return nullptr;
  SceneObject* blood = SceneObjectUtil::Instantiate(*kills.bloodExplosion, position);
  if (blood)
    if (auto* ps = blood->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
  PlaySound("bloodExplosion" + std::to_string(Random::Range(1, 3)), Random::Range(0.9f, 1.2f));
  return blood;
}

engine::Routine RingShrink::StopBloodExplosion(engine::Ref<SceneObject> blood, const engine::Template* rippleT) {
  if (!isBloodOn) co_return;
  // The caller has already waited about the ripple's length, so only the rest of the blood's is
  // left. Blood of 2.0 s after a ripple of 1.5 s waits 0.5 s more; blood of 1.0 s gives -0.5 and
  // is recycled at once.
  float wait = EffectDuration(kills.bloodExplosion) - EffectDuration(rippleT);
  if (wait > 0.0f) co_await engine::WaitForSecondsRealtime{wait};
  Recycle(blood);
}

void RingShrink::ReportPerfect(glm::vec3 place) {
  StrikeOutcome outcome;
  // lastStruck_ is set by RemoveStruckEnemy(), so the enemy must be removed before the report is
  // made. The points come from the grade's row in StrikeRules, 500 for a perfect.
  outcome.type = lastStruck_;
  outcome.grade = Grade::Perfect;
  outcome.points = StrikeRules::Points(Grade::Perfect);
  outcome.text = "PERFECT!";
  outcome.at = place;
  outcome.host = this;
  Report(outcome);
}

void RingShrink::IncEnemyKills(EnemyType type) {
  // Each kind raises the statistic its row names, if any.
  if (const EnemyKind* kind = EnemyKinds::Of(type))
    StatsCounters::Raise(kind->killStatistic);
  else if (static_cast<int32_t>(type) >= 0)
    engine::Log::Warning(std::to_string(static_cast<int32_t>(type)) + " is an unkown enemyType");
}

void RingShrink::Stop() {
  engine::Log::Debug("RingShrink stopped");
  // The routines go first. Cut off in their waits, they no longer reach their own Recycle() calls,
  // so the blood, ripples and texts still showing are found by tag and cleared here.
  StopAllRoutines();
  for (const char* tag : {"BloodExplosion", "Ripple"})
    for (auto& o : TaggedRefs(tag)) {
      if (auto* ps = o->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Stop();
      Recycle(o);
    }
  for (auto& o : TaggedRefs("DamageText")) Recycle(o);
}

// ------------------------------------------------------------------ the routines

engine::Routine RingShrink::activateRipple() {
  // The routine for the good grades: it raises the streak but does not report the strike itself.
  // Slash() and the removal keep their order, since the slash needs the enemy still locked.
  PlaySound("goodHit", Random::Range(0.9f, 1.1f));
  Slash();
  RemoveLockedEnemy();
  engine::Ref<SceneObject> blood;
  if (SceneObject* b = PlayBloodExplosion()) blood = b->ref();
  Shake(kills.goodCamShakeIntensity, kills.regCamShakeTime);
  engine::Ref<SceneObject> mine = ShowRipple(kills.rippleEffect);
  if (GameRun* run = Manager<GameRun>()) run->IncrementStreak();
  co_await engine::WaitForSeconds{EffectDuration(kills.rippleEffect)};
  Recycle(mine);
  // Runs as a routine of its own, so this one ends with its ripple while the blood plays out.
  StartRoutine(StopBloodExplosion(blood, kills.rippleEffect));
}

engine::Routine RingShrink::activateAwfulRipple() {
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  SceneObject* e = sensor ? sensor->enemy.get() : nullptr;
  auto* en = e ? e->GetComponent<Enemy>() : nullptr;
  // Decided before RemoveLockedEnemy(), while the enemy is still there to ask. It picks the extra
  // sounds and the disgraceful shake further down; the streak is lost whether or not a citizen was
  // struck.
  const bool citizen = IsInnocent(en);
  Slash();
  RemoveLockedEnemy();
  engine::Log::Debug("Awful strike at " + FormatFloat(sensor ? sensor->distFromEnemy : 0.0f));
  engine::Ref<SceneObject> blood;
  if (SceneObject* b = PlayBloodExplosion()) blood = b->ref();
  if (citizen) {
    PlaySound("disgraceful", SlashPitch(1.0f, 1.1f));
    PlaySound("citizenDeath", SlashPitch(1.0f, 1.1f));
  }
  PlaySound("awfulHit", Random::Range(0.9f, 1.1f));
  if (citizen)
    Shake(kills.disgracefulCamShakeIntensity, kills.perfectCamShakeTime);
  else
    Shake(kills.awfulCamShakeIntensity, kills.regCamShakeTime);
  engine::Ref<SceneObject> mine = ShowRipple(kills.awfulRippleEffect);
  if (GameRun* run = Manager<GameRun>()) run->ResetStreak();
  PlaySound("streakDown", 1.0f);
  co_await engine::WaitForSeconds{EffectDuration(kills.awfulRippleEffect)};
  Recycle(mine);
  StartRoutine(StopBloodExplosion(blood, kills.awfulRippleEffect));
}

engine::Routine RingShrink::ActivatePerfectRippleNoSlowMo() {
  PlaySound("perfectHit", 1.0f);
  Slash();
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  SceneObject* e = sensor ? sensor->enemy.get() : nullptr;
  // Taken before the removal, because the report needs the place where the enemy stood. With no
  // locked enemy the ring's own position serves.
  glm::vec3 place = e ? e->transform.position() : transform().position();
  RemoveLockedEnemy();
  engine::Ref<SceneObject> blood;
  if (SceneObject* b = PlayBloodExplosion()) blood = b->ref();
  Shake(kills.perfectCamShakeIntensity, kills.perfectCamShakeTime);
  engine::Ref<SceneObject> mine = ShowRipple(kills.perfectRippleEffect);
  ReportPerfect(place);
  AwardPerfect(*this, kills.perfectTimeAward);
  // The ripple is recycled half a second before its particles end: a 2.0 s effect is kept for 1.5
  // s. The wait is in real time, so the time scale does not stretch it.
  co_await engine::WaitForSecondsRealtime{EffectDuration(kills.perfectRippleEffect) - 0.5f};
  Recycle(mine);
  StartRoutine(StopBloodExplosion(blood, kills.perfectRippleEffect));
}

engine::Routine RingShrink::activatePerfectRipple() {
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  // This routine spans many frames, so the target is held as a reference and looked up again at
  // each use; the enemy may vanish during one of the waits. The player's component is fetched anew
  // after waits for the same reason.
  engine::Ref<SceneObject> target = sensor ? sensor->enemy : engine::Ref<SceneObject>();
  auto targetEnemy = [&]() -> Enemy* { return target ? target->GetComponent<Enemy>() : nullptr; };
  auto paused = [] { return GameStatics::isPaused; };
  slowMoKills++;

  // 1. Freeze the field.
  isRingPaused = true;
  // Freeze() collects enemies by tag; this direct stop holds the target still whatever its tag.
  FieldFreeze::SetMoverPaused(target.get(), true);
  FieldFreeze field;
  field.Freeze({backgrounds, foreGround, enemySpawner, timeOrbSpawner});

  // 2. The perfect ring and the slow-down.
  if (auto* pr = kills.perfectRing.get()) {
    if (auto* box = BoxOf(target.get())) pr->transform.SetPosition(box->bounds().center);
    pr->SetActive(true);
  }
  // Time fades to a quarter speed over one second. The timed waits that follow are in real time
  // for that reason: 0.1 s counted in game time would last 0.4 s at this scale.
  if (GameRun* run = Manager<GameRun>()) run->ManipulateTime(0.25f, 1.0f);
  // The real-time waits do not look at the pause flag, so it is tested separately at several
  // steps. The `if` skips the suspension altogether when the game is not paused.
  if (paused()) co_await engine::WaitWhile{paused};

  // 4. The hard attack.
  PlaySound("slowMoStart", 1.0f);
  Comfort::Rumble(0.6f, 250);  // a perfect strike, felt
  if (auto* shatter = Manager<ShatterManager>()) shatter->SetColorGrading(true);
  PlayerMoves* pam = playerAnimMgr.get();
  if (pam) {
    pam->HardAttack();
    pam->SetIsSlowMo(true);
  }
  PlaySound("perfectVoice" + std::to_string(Random::Range(1, 5)), 1.0f);
  // Holds only while the ghosts fly: it is cleared again once the last one is gone.
  if (Enemy* en = targetEnemy()) en->isPerfectAttackable = true;

  // 5. The ghosts.
  for (int i = 0; i < kills.numGhosts; ++i) {
    if (paused()) co_await engine::WaitWhile{paused};
    // One ghost leaves every 0.1 s of real time, so five would take half a second, longer if the
    // game is paused. A pass without a player launches nothing but still waits.
    pam = playerAnimMgr.get();
    SceneObject* ghost = pam ? pam->LaunchProjectile() : nullptr;
    if (ghost) {
      // Overwritten on each pass, so after the loop it names the last ghost launched. The wait
      // below ends when that reference goes empty, that is, when the ghost no longer exists.
      lastProjectile = ghost->ref();
      if (auto* p = ghost->GetComponent<Projectile>()) {
        p->targetEnemy = target;
        auto* box = BoxOf(target.get());
        // The ghost is given the right edge of the target's box, or 0 when the box is gone.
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
  // Time returns to the difficulty's own speed factor, not to a plain 1.
  if (GameRun* run = Manager<GameRun>()) run->ManipulateTime(run->speedMult, 0.25f);
  if (paused()) co_await engine::WaitWhile{paused};
  glm::vec3 ringAt = ring ? ring->transform.position() : (target ? target->transform.position() : glm::vec3(0.0f));
  if (auto* shatter = Manager<ShatterManager>()) shatter->Shatter(ringAt);
  co_await engine::WaitForSecondsRealtime{0.3f};
  if (auto* shatter = Manager<ShatterManager>()) shatter->SetColorGrading(false);
  if ((pam = playerAnimMgr.get())) pam->SetIsSlowMo(false);
  PlaySound("slowMoEnd", 1.0f);
  co_await engine::WaitForSecondsRealtime{0.1f};

  // 9. The enemy goes.
  if (auto* pr = kills.perfectRing.get()) pr->SetActive(false);
  // Kept before the enemy is removed: the blood, the ripple and the report all use this place
  // afterwards. If the target vanished during the slow motion, the ring's own position stands in.
  glm::vec3 place = target ? target->transform.position() : transform().position();
  RemoveStruckEnemy(target.get());
  if (auto* box = BoxOf(target.get())) box->SetEnabled(true);
  isRingPaused = false;
  engine::Ref<SceneObject> blood;
  if (SceneObject* b = PlayBloodExplosion(place)) blood = b->ref();
  Shake(kills.perfectCamShakeIntensity, kills.perfectCamShakeTime);
  PlaySound("perfectHit", 1.0f);
  if ((pam = playerAnimMgr.get())) pam->StartRun();

  // 10. Thaw.
  field.Thaw();

  // 11-12. The award.
  engine::Ref<SceneObject> mine = ShowRipple(kills.perfectRippleEffect);
  // ShowRipple() puts it on the ring; here it moves to 20 units above the enemy's place, so an
  // enemy at height 5 gets its ripple at 25.
  if (mine) mine->transform.SetPosition(place + glm::vec3(0.0f, 20.0f, 0.0f));
  ReportPerfect(place);
  AwardPerfect(*this, kills.perfectTimeAward);
  co_await engine::WaitForSecondsRealtime{EffectDuration(kills.perfectRippleEffect) - 0.5f};
  Recycle(mine);
  StartRoutine(StopBloodExplosion(blood, kills.perfectRippleEffect));
}

void RingShrink::DestroyEnemy(SceneObject* enemy) {
  // The explosion runs as a routine on the ring, so Stop() ends it like the others. A null enemy
  // is ignored.
  if (enemy) StartRoutine(ExplodeEnemy(enemy->ref()));
}

engine::Routine RingShrink::ExplodeEnemy(engine::Ref<SceneObject> enemy) {
  PlaySound("goodHit", Random::Range(0.9f, 1.1f));
  auto* box = BoxOf(enemy.get());
  // Worked out before the enemy is destroyed: the middle of its box, or its position when it has
  // no box.
  glm::vec3 at = box ? box->bounds().center : (enemy ? enemy->transform.position() : glm::vec3(0.0f));
  if (SceneObject* e = enemy.get()) {
    // This kill bypasses RemoveStruckEnemy(), so lastStruck_ keeps its value, and the routine
    // neither reports a strike nor touches the streak.
    SceneObjectUtil::Destroy(e);
    if (auto* en = e->GetComponent<Enemy>()) en->isDestroyable = false;
  }
  engine::Ref<SceneObject> blood;
  if (SceneObject* b = PlayBloodExplosion(at)) blood = b->ref();
  Shake(kills.goodCamShakeIntensity, kills.regCamShakeTime);
  co_await engine::WaitForSecondsRealtime{EffectDuration(kills.bloodExplosion)};
  // With blood off the reference is empty and this does nothing, though the wait above has still
  // run.
  Recycle(blood);
}

}  // namespace zanshin
