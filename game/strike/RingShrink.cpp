/*
 * Runs one ring for as long as the sensor holds a lock, and judges strikes against its size.
 * Update creates the ring, keeps it on the sensor's marker, settles any strike, and only then
 * computes the next size. A strike within the hit scale goes through Hit, which starts a kill
 * sequence and, where the judgement asks for it, reports the outcome to the run, the kill counts
 * and the damage text. One outside it goes through Miss, which blocks strikes for a while. Both
 * share currentScale, the size being graded, and punishmentDelay, the time before which strikes
 * are ignored.
 */
#include "game/strike/RingShrink.h"
#include "game/strike/StrikeJudgement.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Storage.h"
#include "game/audio/SoundManager.h"
#include "game/effects/AnimatedTexture.h"
#include "game/effects/DamageTextController.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/records/StatsCounters.h"
#include "game/shared/GameRun.h"
#include "game/shared/GameStatics.h"
#include "game/shared/PlayerMoves.h"
#include "game/strike/NinjaSesnor_Spawner.h"
#include "game/util/Format.h"
#include "game/util/Manager.h"
#include "game/world/EnemyKinds.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

bool RingShrink::IsInnocent(const Enemy* enemy) {
  const EnemyKind* kind = enemy ? EnemyKinds::Of(enemy->type) : nullptr;
  return kind && kind->innocent;
}

void RingShrink::OnEnable() {
  isBloodOn = engine::Storage::Prefs().GetInt("Blood", 1) == 1;
  isSlowMo = engine::Storage::Prefs().GetInt("SlowMo", 1) == 1;
}

void RingShrink::Start() {
  if (auto* s = GetComponent<NinjaSesnor_Spawner>()) sensorComp = s->ref<NinjaSesnor_Spawner>();
  auto& e = engine::Engine::Get();
  if (auto* g = e.Find("Background_PlayerGround"))
    if (auto* a = g->GetComponent<AnimatedTexture>()) foreGround = a->ref<AnimatedTexture>();
  backgrounds.clear();
  for (auto* b : e.FindGameObjectsWithTag("Background_Parallax_Groups")) backgrounds.push_back(b->ref());
  punishmentDelay = 0.0f;
  isRingActive = false;
  if (auto* p = kills.perfectRing.get()) p->transform.localScale = {goalScale * 0.7083f, goalScale * 0.7083f, 1.0f};
}

void RingShrink::DestroyRing() {
  if (auto* r = ring.get()) {
    SceneObjectUtil::Destroy(r);
    isRingActive = false;
    ring = {};
    engine::Log::Debug("Ring destroyed");
  }
}

void RingShrink::InstantiateRing() {
  engine::SceneObject* r = ringTemplate ? SceneObjectUtil::Instantiate(*ringTemplate, transform().position()) : nullptr;
  ring = r ? r->ref() : engine::Ref<engine::SceneObject>();
  currentScale = startScale;
  windowToldFor_ = false;
  distTraveled = 0.0f;
  isRingActive = true;
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  // The distance the enemy still has to cover before it is goalDist away: locked at 100 with a
  // goalDist of 20, that is 80. It stays fixed for this ring's life, and the linear and default
  // curves are scaled by it.
  distGoalToEnemy = (sensor ? sensor->distFromEnemy : 0.0f) - goalDist;
  t = 0.0f;
  // Drawn for every ring, so a kind with its own curve leaves the random sequence as it is.
  randFunction = engine::Random::Range(0, 3);
  engine::SceneObject* e = sensor ? sensor->enemy.get() : nullptr;
  auto* en = e ? e->GetComponent<Enemy>() : nullptr;
  if (const EnemyKind* kind = en ? EnemyKinds::Of(en->type) : nullptr) {
    if (kind->ringCurve == EnemyKind::RingCurve::Linear) randFunction = 0;
    if (kind->ringCurve == EnemyKind::RingCurve::Cosine) randFunction = 1;
  }
  // Applied last, so a forced curve beats both the random draw and the enemy kind's own.
  if (forcedFunction >= 0) randFunction = forcedFunction;
}

// Spreads the shrink from startScale to goalScale over distGoalToEnemy, in proportion to how far
// the enemy moved this frame. With 80 units to cover and a step of 0.5, the frame takes off 1/160
// of the difference, so a faster enemy shrinks the ring faster. It must run before
// UpdateRingScale, which uses both scaleIncrement and distTraveled.
void RingShrink::UpdateScaleIncrement() {
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  engine::SceneObject* e = sensor ? sensor->enemy.get() : nullptr;
  auto* body = e ? e->GetComponent<engine::Rigidbody2D>() : nullptr;
  enemyStepSize = std::fabs((body ? body->velocity().x : 0.0f) * engine::Time::deltaTime());
  distTraveled += enemyStepSize;
  // A standing enemy leaves the linear ring where it is.
  scaleIncrement = enemyStepSize > 0.0f && distGoalToEnemy != 0.0f
                       ? (startScale - goalScale) / (distGoalToEnemy / enemyStepSize)
                       : 0.0f;
}

// The curve is a tangent, clamped to cosMin..cosMax. With the default fields it is 4 + 0.88 *
// tan(x) and repeats every 2 units of d. At d = 0.25 the tangent is about -2.41, giving roughly
// 1.88; at d = 1 it is 0, and the 4 is clamped to 2.
float RingShrink::Cosine(float d) const {
  const float pi = std::numbers::pi_v<float>;
  float x = cosFreq * pi * d - pi / 2.0f;
  float value = cosVal + cosMult2 * std::tan(x) + cosMult * std::tan(x);
  return std::clamp(value, cosMin, cosMax);
}

void RingShrink::UpdateRingScale() {
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  const float dist = sensor ? sensor->distFromEnemy : 0.0f;
  normVal = distGoalToEnemy != 0.0f ? dist / distGoalToEnemy : 0.0f;
  switch (randFunction) {
    case 0:
      currentScale -= scaleIncrement;
      // Below 2 the size follows distance travelled instead of the summed increments. With
      // goalDist 20 and distGoalToEnemy 80, it is 2.0 after 80 units, 1.5 after 85 and 0 after
      // 100.
      if (currentScale < 2.0f) currentScale = (goalDist - (distTraveled - distGoalToEnemy)) / (goalDist * 0.5f);
      break;
    case 1: {
      float v = Cosine(t);
      if (v < 0.01f) t = 0.0f;
      currentScale = v;
      break;
    }
    // A parabola in normVal: zero at 0 and 1, with its peak of startScale / 4 at one half, which
    // is 1.5 for a startScale of 6.
    default: currentScale = normVal * (1.0f - normVal) * startScale; break;
  }
  if (auto* r = ring.get()) r->transform.localScale = {currentScale, currentScale, currentScale};
}

void RingShrink::SetRingTranparency(float val) {
  if (auto* r = ring.get())
    if (auto* s = r->GetComponentInChildren<engine::SpriteRenderer>(true)) s->color.a = val;
}

// Death counts only when this component's player is the run's current one. Without a PlayerMoves
// the move checks block nothing.
bool RingShrink::PlayerCannotStrike() const {
  GameRun* run = Manager<GameRun>();
  if (player && run && run->player.get() == player.get() && run->IsPlayerDead()) return true;
  PlayerMoves* pam = playerAnimMgr.get();
  return pam && (pam->isJumping || pam->isHardAttacking || pam->isTeleporting);
}

bool RingShrink::StrikeRequested() const { return StrikePressed() || isTouchAttackPressed; }

void RingShrink::Update() {
  if (GameStatics::isPaused) {
    engine::Log::Debug("Ring paused");
    return;
  }
  if (!player || !player->activeInHierarchy()) {
    GameRun* run = Manager<GameRun>();
    engine::SceneObject* p = run ? run->player.get() : nullptr;
    EnemySpawner* spawner = enemySpawner.get();
    if (p && spawner && spawner->isActive) {
      player = p->ref();
      if (auto* pam = p->GetComponent<PlayerMoves>()) playerAnimMgr = pam->ref<PlayerMoves>();
    }
  }
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  if (!sensor || !sensor->isEnemyLocked) {
    // A touch made with nothing locked is dropped here, so it cannot fire at the next enemy
    // locked.
    isTouchAttackPressed = false;
    if (ring) {
      engine::Log::Debug("Sensor is not locked! -- destroying ring");
      SceneObjectUtil::Destroy(ring.get());
      ring = {};
      isRingActive = false;
    }
    return;
  }
  if (!ring) InstantiateRing();
  if (!isRingPaused) t += engine::Time::deltaTime();
  if (auto* r = ring.get())
    if (auto* marker = sensor->sensor.get()) r->transform.SetPosition(marker->transform.position());
  const float now = static_cast<float>(engine::Time::time());
  // A miss at time 12 with a period of 1 keeps the ring dim and ignores strikes until just after
  // 13. A touch made meanwhile is not cleared; it stays pending while the lock lasts.
  if (now > punishmentDelay) SetRingTranparency(1.0f);
  if (PlayerCannotStrike()) {
    SetRingTranparency(0.3f);
    engine::Log::Debug("Player cannot strike");
  } else if (StrikeRequested() && now > punishmentDelay) {
    engine::SceneObject* e = sensor->enemy.get();
    auto* en = e ? e->GetComponent<Enemy>() : nullptr;
    // currentScale still holds the size set at the end of the previous frame, the one last drawn.
    // Moving the scale updates above this test would grade a size the player had not seen. An
    // enemy already marked isDestroyable cannot be hit again, so a further strike on it is a miss.
    if (currentScale <= StrikeRules::kHitScale && en && !en->isDestroyable)
      Hit();
    else
      Miss();
    isTouchAttackPressed = false;
  }
  UpdateScaleIncrement();
  UpdateRingScale();
  if (!windowToldFor_ && StrikeCanLand()) {
    windowToldFor_ = true;
    engine::SceneObject* e = sensor->enemy.get();
    engine::Log::Debug("Strike window opens on " + (e ? e->name : std::string()));
  }
}

// Looks at the ring alone: a punishment delay or a jumping player can still block the strike in
// Update. The limit is written out here, while Update tests StrikeRules::kHitScale.
bool RingShrink::StrikeCanLand() const { return ring && currentScale <= 2.0f; }

void RingShrink::Hit() {
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  if (auto* en = sensor->enemy ? sensor->enemy->GetComponent<Enemy>() : nullptr) en->isDestroyable = true;
  SetRingTranparency(1.0f);
  // Read before DestroyRing, which clears the ring. DisplayRipple grades by currentScale, which
  // stays unchanged until the next scale update.
  rippleScale = ring ? ring->transform.localScale.x : currentScale;
  DisplayRipple();
  punishmentDelay = static_cast<float>(engine::Time::time()) + 0.1f;
  DestroyRing();
}

void RingShrink::Miss() {
  if (auto* sm = Manager<SoundManager>()) {
    for (int i = 1; i <= 5; ++i) sm->Stop("attackVoice" + std::to_string(i));
    sm->Play("missHit" + std::to_string(engine::Random::Range(1, 3)), engine::Random::Range(1.0f, 1.1f));
  }
  punishmentDelay = static_cast<float>(engine::Time::time()) + punishmentPeriod;
  SetRingTranparency(0.3f);
  StatsCounters::IncAttackMisses();
  misses++;
}

void RingShrink::DisplayRipple() {
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  engine::SceneObject* e = sensor ? sensor->enemy.get() : nullptr;
  auto* en = e ? e->GetComponent<Enemy>() : nullptr;
  const StrikeJudgement judged = JudgeStrike(GradeFor(currentScale, goalScale), IsInnocent(en), isSlowMo);
  // The sequence starts before the message. DisplayMessage reports lastStruck_, so that must hold
  // this strike's kind by then.
  switch (judged.sequence) {
    case KillSequence::Awful: StartRoutine("activateAwfulRipple", activateAwfulRipple()); break;
    case KillSequence::Perfect: StartRoutine("activatePerfectRipple", activatePerfectRipple()); break;
    case KillSequence::PerfectNoSlowMo:
      StartRoutine("ActivatePerfectRippleNoSlowMo", ActivatePerfectRippleNoSlowMo());
      break;
    case KillSequence::Plain: StartRoutine("activateRipple", activateRipple()); break;
  }
  if (judged.showsMessage) DisplayMessage();
}

bool RingShrink::DragonTeardropCheck() {
  // The teardrop and its break belong to the run.
  GameRun* run = Manager<GameRun>();
  return run && run->DragonTeardropCheck();
}

void RingShrink::DisplayMessage() {
  NinjaSesnor_Spawner* sensor = sensorComp.get();
  engine::SceneObject* e = sensor ? sensor->enemy.get() : nullptr;
  auto* en = e ? e->GetComponent<Enemy>() : nullptr;
  glm::vec3 at = e ? e->transform.position() : transform().position();
  const bool innocent = IsInnocent(en);
  StrikeOutcome outcome;
  outcome.type = lastStruck_;
  outcome.at = at;
  outcome.host = this;
  // The teardrop is consulted only for an innocent. An absorbed strike is still reported, but its
  // grade, points and text keep their defaults.
  if (innocent && DragonTeardropCheck()) {
    engine::Log::Debug("Disgrace absorbed by the teardrop");
    outcome.absorbed = true;
    Report(outcome);
    return;
  }
  const StrikeMessage& verdict = StrikeVerdict(GradeFor(currentScale, goalScale), innocent);
  outcome.grade = verdict.scored;
  outcome.points = StrikeRules::Points(verdict.scored);
  outcome.text = verdict.text;
  outcome.log = verdict.log;
  Report(outcome);
}

// Without a GameRun the kill count and the damage text still get the strike. Absorbed strikes pass
// through here too, so they also reach IncEnemyKills.
void RingShrink::Report(const StrikeOutcome& outcome) {
  if (GameRun* run = Manager<GameRun>()) run->TakeStrike(outcome);
  IncEnemyKills(outcome.type);
  DamageTextController::TakeStrike(outcome);
}

void RingShrink::WriteState(nlohmann::json& out) const {
  out["isRingActive"] = isRingActive;
  out["currentScale"] = currentScale;
  out["randFunction"] = randFunction;
  out["punishmentDelay"] = punishmentDelay;
  out["isRingPaused"] = isRingPaused;
  out["isBloodOn"] = isBloodOn;
  out["isSlowMo"] = isSlowMo;
  out["startScale"] = startScale;
  out["slowMoKills"] = slowMoKills;
  out["ghostsLaunched"] = ghostsLaunched;
  out["misses"] = misses;
}

}  // namespace zanshin
