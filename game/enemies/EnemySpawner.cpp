#include "game/enemies/EnemySpawner.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/Enemy.h"
#include "game/menus/GameMenu.h"
#include "game/shared/GameRun.h"
#include "game/world/InstantVelocity.h"
#include "game/world/SceneObjectUtil.h"
#include "game/world/SpawnDelay.h"
#include "game/util/Manager.h"

namespace zanshin {

void EnemySpawner::OnEnable() {
  delayRange = GameMenu::GetDifficultyEnemySpawnDelay();
  float scoreMult = GameMenu::GetDifficultyScoreMult();
  if (scoreMult >= 1.0f)
    tier1Threshold = tier2Threshold = tier3Threshold = tier4Threshold = tier5Threshold = tier6Threshold =
        tier7Threshold = 1;
  if (scoreMult > 1.0f) {
    jumpEnemy = jumpEnemyHard;
    tier6 = tier6_Hard;
    tier8 = tier8_Hard;
  }
}

void EnemySpawner::Start() {
  currDelay = startDelay;
  if (Manager<GameRun>()) gameManager = Manager<GameRun>()->ref<GameRun>();
  // The Black Tortoise Pendant (which bans walkers) starts the run in tier 2 once the
  // equipped special item is known here.
  currentTier = &tier1;
}

void EnemySpawner::Update() {
  if (!isActive) return;
  if (enemiesTier1 >= tier1Threshold) {
    enemiesTier1 = 0;
    SetCurrentTier(tier2, tier3);
  } else if (enemiesTier2 >= tier2Threshold) {
    enemiesTier2 = 0;
    SetCurrentTier(tier3, tier4);
  } else if (enemiesTier3 >= tier3Threshold) {
    enemiesTier3 = 0;
    SetCurrentTier(tier4, tier5);
  } else if (enemiesTier4 >= tier4Threshold) {
    enemiesTier4 = 0;
    SetCurrentTier(tier5, tier6);
  } else if (enemiesTier5 >= tier5Threshold) {
    enemiesTier5 = 0;
    SetCurrentTier(tier6, tier7);
  } else if (enemiesTier6 >= tier6Threshold) {
    enemiesTier6 = 0;
    SetCurrentTier(tier7, tier8);
  } else if (enemiesTier7 >= tier7Threshold) {
    enemiesTier7 = 0;
    currentTier = &tier8;
  }
}

void EnemySpawner::StartEnemyGenerator() { StartRoutine("EnemyGenerator", EnemyGenerator()); }

void EnemySpawner::Stop() {
  StopAllRoutines();
  lastEnemy.reset();
  currDelay = startDelay;
  dashCount = jumpCount = 0;
  startFlag = false;
}

void EnemySpawner::Pause() { StopAllRoutines(); }

void EnemySpawner::Resume() {
  UpdateDelay();
  StartEnemyGenerator();
}

void EnemySpawner::ResetSpawner() {
  engine::Camera* cam = mainCam ? mainCam->GetComponent<engine::Camera>() : nullptr;
  if (!cam) cam = engine::Camera::main();
  glm::vec3 p = transform().position();
  float right = p.x;
  if (cam) {
    glm::vec3 corner{static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight()),
                     cam->transform().position().z};
    right = cam->ScreenToWorldPoint(corner).x;
  }
  transform().SetPosition({positionOffset + right * position.x, p.y, 0.0f});
}

void EnemySpawner::UpdateEnemyCounter() {
  currEnemyCounter++;
  if (currentTier == &tier1) enemiesTier1++;
  else if (currentTier == &tier2) enemiesTier2++;
  else if (currentTier == &tier3) enemiesTier3++;
  else if (currentTier == &tier4) enemiesTier4++;
  else if (currentTier == &tier5) enemiesTier5++;
  else if (currentTier == &tier6) enemiesTier6++;
  else if (currentTier == &tier7) enemiesTier7++;
}

void EnemySpawner::UpdateDelay() { currDelay = DrawSpawnDelay(delayRange, tigerSenseMult); }

void EnemySpawner::SetCurrentTier(TierList& curr, TierList& next) { currentTier = curr.empty() ? &next : &curr; }

EnemyType EnemySpawner::TypeOf(const engine::Template& tmpl) {
  engine::SceneObject* proto = tmpl.prototype();
  auto* enemy = proto ? proto->GetComponent<Enemy>() : nullptr;
  return enemy ? enemy->type : EnemyType::WALK;
}

bool EnemySpawner::EnemyTypeExists(EnemyType type, const TierList& list) {
  for (auto* t : list)
    if (t && TypeOf(*t) == type) return true;
  return false;
}

void EnemySpawner::RemoveFrom(TierList& list, EnemyType type) {
  if (!EnemyTypeExists(type, list)) return;
  TierList kept;
  for (auto* t : list)
    if (!t || TypeOf(*t) != type) kept.push_back(t);
  list = std::move(kept);
}

void EnemySpawner::RemoveEnemyTypeTier1(EnemyType type) { RemoveFrom(tier1, type); }
void EnemySpawner::RemoveEnemyTypeTier2(EnemyType type) { RemoveFrom(tier2, type); }
void EnemySpawner::RemoveEnemyTypeTier3(EnemyType type) { RemoveFrom(tier3, type); }
void EnemySpawner::RemoveEnemyTypeTier4(EnemyType type) { RemoveFrom(tier4, type); }
void EnemySpawner::RemoveEnemyTypeTier5(EnemyType type) { RemoveFrom(tier5, type); }
void EnemySpawner::RemoveEnemyTypeTier6(EnemyType type) { RemoveFrom(tier6, type); }
void EnemySpawner::RemoveEnemyTypeTier7(EnemyType type) { RemoveFrom(tier7, type); }
void EnemySpawner::RemoveEnemyTypeTier8(EnemyType type) { RemoveFrom(tier8, type); }

void EnemySpawner::RemoveEnemyType(EnemyType type) {
  RemoveEnemyTypeTier1(type);
  RemoveEnemyTypeTier2(type);
  RemoveEnemyTypeTier3(type);
  RemoveEnemyTypeTier4(type);
  RemoveEnemyTypeTier5(type);
  RemoveEnemyTypeTier6(type);
  RemoveEnemyTypeTier7(type);
  RemoveEnemyTypeTier8(type);
}

engine::Routine EnemySpawner::EnemyGenerator() {
  float wait = currDelay - 1.0f;
  if (wait > 0.0f)
    co_await engine::WaitForSeconds{wait};
  else
    co_await engine::NextFrame{};
  if (!isActive) {
    StartEnemyGenerator();
    co_return;
  }
  if (!startFlag) {
    if (Manager<SoundManager>()) Manager<SoundManager>()->Play("spawnerStart", 1.0f);
    startFlag = true;
  }
  co_await engine::WaitForSeconds{1.0f};

  // An empty list has nothing to release; wait for the tier to move on rather than
  // index an empty list.
  while (!currentTier || currentTier->empty()) co_await engine::NextFrame{};
  TierList& list = *currentTier;
  const engine::Template* tmpl = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];

  if (lastEnemy && tmpl) {
    EnemyType type = TypeOf(*tmpl);
    switch (type) {
      case EnemyType::RUN:
      case EnemyType::CITIZEN:
        co_await engine::WaitUntil{[this] {
          engine::SceneObject* last = lastEnemy.get();
          if (!last || !last->activeInHierarchy()) return true;
          auto* box = last->GetComponent<engine::BoxCollider2D>();
          float x = box ? box->bounds().center.x : last->transform.position().x;
          engine::SceneObject* line = dashThreshold.get();
          return !line || x < line->transform.position().x;
        }};
        break;
      case EnemyType::JUMP:
        jumpCount += 1;
        if (jumpCount >= 4) {
          if (dashEnemy) tmpl = dashEnemy;
          dashCount += 1;
          jumpCount = 0;
        }
        break;
      case EnemyType::DASH:
        dashCount += 1;
        if (dashCount >= 4) {
          if (jumpEnemy) tmpl = jumpEnemy;
          dashCount = 0;
          jumpCount += 1;
        }
        break;
      case EnemyType::WALK:
      case EnemyType::DOUBLE_ATTACK:
      case EnemyType::SPIN: break;
      default: engine::Log::Error("Unknown enemy type '" + tmpl->name() + "'"); break;
    }
  }

  if (tmpl) {
    engine::SceneObject* copy = SceneObjectUtil::Instantiate(*tmpl, transform().position());
    lastEnemy = copy ? copy->ref() : engine::Ref<engine::SceneObject>();
    if (copy) {
      engine::Log::Info("Spawned " + copy->name);
      if (auto* enemy = copy->GetComponent<Enemy>()) {
        enemy->isDestroyable = false;
        enemy->isPerfectAttackable = false;
      }
      float inv = tigerSenseMult != 0.0f ? 1.0f / tigerSenseMult : 1.0f;
      if (auto* iv = copy->GetComponent<InstantVelocity>()) iv->tigerSenseMult = inv;
      if (auto* anim = copy->GetComponentInChildren<engine::Animator>()) {
        anim->speed = inv;
        // Stagger the cycle so a file of the same kind does not march in step.
        anim->Play(anim->GetCurrentStateInfo().name, engine::Random::Range(0.0f, 1.0f));
      }
    }
  }
  UpdateDelay();
  StartEnemyGenerator();
}

const char* EnemySpawner::CurrentTierName() const {
  if (currentTier == &tier1) return "tier1";
  if (currentTier == &tier2) return "tier2";
  if (currentTier == &tier3) return "tier3";
  if (currentTier == &tier4) return "tier4";
  if (currentTier == &tier5) return "tier5";
  if (currentTier == &tier6) return "tier6";
  if (currentTier == &tier7) return "tier7";
  if (currentTier == &tier8) return "tier8";
  return "";
}

void EnemySpawner::WriteState(nlohmann::json& out) const {
  out["isActive"] = isActive;
  out["startDelay"] = startDelay;
  out["delayRange"] = {delayRange.x, delayRange.y};
  out["tigerSenseMult"] = tigerSenseMult;
  out["startFlag"] = startFlag;
  out["currDelay"] = currDelay;
  out["dashCount"] = dashCount;
  out["jumpCount"] = jumpCount;
  out["currentTier"] = CurrentTierName();
  out["tier1Threshold"] = tier1Threshold;
  out["tier2Threshold"] = tier2Threshold;
  out["tier3Threshold"] = tier3Threshold;
  out["tier4Threshold"] = tier4Threshold;
  out["tier5Threshold"] = tier5Threshold;
  out["tier6Threshold"] = tier6Threshold;
  out["tier7Threshold"] = tier7Threshold;
  out["enemiesTier1"] = enemiesTier1;
  out["enemiesTier2"] = enemiesTier2;
  out["enemiesTier3"] = enemiesTier3;
  out["enemiesTier4"] = enemiesTier4;
  out["enemiesTier5"] = enemiesTier5;
  out["enemiesTier6"] = enemiesTier6;
  out["enemiesTier7"] = enemiesTier7;
  out["currEnemyCounter"] = currEnemyCounter;
  out["lastEnemy"] = lastEnemy ? lastEnemy->name : std::string();
  out["position"] = {position.x, position.y, position.z};
  out["positionOffset"] = positionOffset;
  glm::vec3 p = transform().position();
  out["spawnPoint"] = {p.x, p.y};
}

}  // namespace zanshin
