#pragma once
// The shrinking ring over the locked enemy, the grading of strikes, and the kill
// routines each grade starts. In three parts: the ring's size and its grade
// (RingShrink.cpp, on the rules of shared/StrikeRules.h), the judgement of a landed
// strike (StrikeJudgement: the sequence it starts and what the run is told), and the
// kill sequences (KillRoutines.cpp; the slow motion stills the field with FieldFreeze).
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/EnemyType.h"
#include "game/shared/StrikeOutcome.h"
#include "game/shared/StrikeRules.h"

namespace engine {
class Template;
}

namespace zanshin {

class NinjaSesnor_Spawner;
class PlayerMoves;
class AnimatedTexture;
class Enemy;
class EnemySpawner;
class Spawner;

class RingShrink : public engine::Component {
 public:
  // The grade a ring size earns (shared/StrikeRules.h).
  using Grade = StrikeGrade;
  static Grade GradeFor(float scale, float goalScale) { return StrikeRules::GradeFor(scale, goalScale); }

  float goalScale = StrikeRules::kGoalScale;
  float startScale = 6.0f;
  float goalDist = 20.0f;
  float punishmentPeriod = 1.0f;
  const engine::Template* ringTemplate = nullptr;
  // What the kill sequences show: the ripples, the blood, the perfect kill's ring and
  // ghosts, the seconds it awards, and the camera's shake at each grade.
  struct KillEffects {
    engine::Ref<engine::SceneObject> perfectRing;
    const engine::Template* rippleEffect = nullptr;
    const engine::Template* perfectRippleEffect = nullptr;
    const engine::Template* awfulRippleEffect = nullptr;
    const engine::Template* bloodExplosion = nullptr;
    int32_t numGhosts = 10;
    int32_t perfectTimeAward = 7;
    float perfectCamShakeTime = 0.5f, perfectCamShakeIntensity = 10.0f, goodCamShakeIntensity = 5.0f,
          awfulCamShakeIntensity = 2.0f, disgracefulCamShakeIntensity = 15.0f, regCamShakeTime = 0.25f;
  };
  KillEffects kills;
  float cosMult = 0.5f, cosMult2 = 0.38f, cosFreq = 0.5f, cosVal = 4.0f, cosMax = 2.0f, cosMin = 0.2f;
  bool isRingActive = false;
  bool isTouchAttackPressed = false;
  float currentScale = 0.0f;
  float distGoalToEnemy = 0.0f;
  float distTraveled = 0.0f;
  float enemyStepSize = 0.0f, scaleIncrement = 0.0f, normVal = 0.0f;
  int32_t randFunction = 0;
  float t = 0.0f;
  float punishmentDelay = 0.0f;
  float rippleScale = 0.0f;
  bool isRingPaused = false;
  bool isBloodOn = true, isSlowMo = true;
  // A curve forced for every ring (-1: chosen as usual). Tests and screenshots pin one.
  int32_t forcedFunction = -1;

  engine::Ref<NinjaSesnor_Spawner> sensorComp;
  engine::Ref<AnimatedTexture> foreGround;
  engine::Ref<engine::SceneObject> player;
  engine::Ref<PlayerMoves> playerAnimMgr;
  // What the slow motion freezes, handed in by the scene.
  engine::Ref<EnemySpawner> enemySpawner;
  engine::Ref<Spawner> timeOrbSpawner;
  std::vector<engine::Ref<engine::SceneObject>> backgrounds;  // the parallax groups, found on the first frame
  engine::Ref<engine::SceneObject> ring, ripple, lastProjectile;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void reset() { punishmentDelay = 0.0f; }
  void DestroyRing();
  void InstantiateRing();
  void UpdateScaleIncrement();
  void UpdateRingScale();
  float Cosine(float d) const;
  void SetRingTranparency(float val);
  void DisplayRipple();
  void DisplayMessage();
  // True when a Dragon's Teardrop absorbs a disgrace.
  bool DragonTeardropCheck();

  // ---- kills
  void DestroyEnemy(engine::SceneObject* enemy);
  engine::SceneObject* PlayBloodExplosion();
  engine::SceneObject* PlayBloodExplosion(glm::vec3 position);
  engine::Routine StopBloodExplosion(engine::Ref<engine::SceneObject> blood, const engine::Template* ripple);
  static void IncEnemyKills(EnemyType type);
  // A passer-by's kind: striking it is a disgrace.
  static bool IsInnocent(const Enemy* enemy);
  void Stop();
  engine::Routine activateRipple();
  engine::Routine activatePerfectRipple();
  engine::Routine ActivatePerfectRippleNoSlowMo();
  engine::Routine activateAwfulRipple();
  engine::Routine ExplodeEnemy(engine::Ref<engine::SceneObject> enemy);

  // Counts of what the kills did, for the state dump.
  int32_t slowMoKills = 0, ghostsLaunched = 0, misses = 0;

  // A strike now would land: a ring is up and has shrunk to its goal size.
  bool StrikeCanLand() const;

  std::string_view StateKey() const override { return "RingShrink"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  bool PlayerCannotStrike() const;
  bool StrikeRequested() const;
  bool windowToldFor_ = false;  // this ring's "Strike window opens" is logged
  void Hit();
  void Miss();
  // The pieces the routines share.
  void Slash();
  EnemyType RemoveLockedEnemy();
  // Takes a struck enemy off the field; its kind (kept for the report), or -1 for none.
  EnemyType RemoveStruckEnemy(engine::SceneObject* e);
  engine::Ref<engine::SceneObject> ShowRipple(const engine::Template* effect);
  static float EffectDuration(const engine::Template* effect);
  static void Recycle(const engine::Ref<engine::SceneObject>& obj);
  float SlashPitch(float lo, float hi) const;
  // The judged strike as one event, handed to the run, the statistics and the display.
  void Report(const StrikeOutcome& outcome);
  void ReportPerfect(glm::vec3 place);
  EnemyType lastStruck_ = static_cast<EnemyType>(-1);  // the kind the last strike removed
};

}  // namespace zanshin
