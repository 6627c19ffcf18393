#include "game/enemies/EnemySpawner.h"

#include <algorithm>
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
#include "game/items/InventoryManager.h"
#include "game/records/DifficultyTable.h"
#include "game/shared/GameRun.h"
#include "game/util/Manager.h"
#include "game/world/EnemyKinds.h"
#include "game/world/InstantVelocity.h"
#include "game/world/SceneObjectUtil.h"
#include "game/world/SpawnDelay.h"

namespace zanshin {

void EnemySpawner::OnEnable() {
  delayRange = DifficultyTable::GetDifficultyEnemySpawnDelay();
  float scoreMult = DifficultyTable::GetDifficultyScoreMult();
  if (scoreMult >= 1.0f) tierThreshold.fill(1);
  if (scoreMult > 1.0f) {
    jumpEnemy = jumpEnemyHard;
    tiers[5] = tier6_Hard;
    tiers[7] = tier8_Hard;
  }
}

void EnemySpawner::Start() {
  currDelay = startDelay;
  if (Manager<GameRun>()) gameManager = Manager<GameRun>()->ref<GameRun>();
  // The lists are final now (difficulty set-up and equipment both done).
  RemoveBannedTypes();
  // A first tier an item has left with nothing to strike (the Black Tortoise Pendant
  // keeps the walkers away, and the first tier is theirs) starts the run at the second.
  bool strikable = false;
  for (const engine::Template* t : tiers[0]) {
    const EnemyKind* kind = t ? EnemyKinds::Of(TypeOf(*t)) : nullptr;
    strikable = strikable || (kind && !kind->innocent);
  }
  currentTier = &tiers[strikable || bannedTypes.empty() ? 0 : 1];
}

void EnemySpawner::Update() {
  if (!isActive) return;
  // One step per frame at most: the first tier whose count is reached moves on (to the
  // next list, or the one after when the next is empty).
  for (int i = 0; i < kTierCount - 1; ++i) {
    if (enemiesTier[i] < tierThreshold[i]) continue;
    // Reset on leaving, otherwise this tier would match again next frame and pull the spawner back
    // to its successor.
    enemiesTier[i] = 0;
    // The last tier but one has only a single list after it, so there is no second choice to
    // offer.
    if (i + 2 < kTierCount)
      SetCurrentTier(tiers[i + 1], tiers[i + 2]);
    else
      currentTier = &tiers[i + 1];
    break;
  }
}

void EnemySpawner::StartEnemyGenerator() { StartRoutine("EnemyGenerator", EnemyGenerator()); }

void EnemySpawner::Stop() {
  StopAllRoutines();
  lastEnemy.reset();
  currDelay = startDelay;
  dashCount = jumpCount = 0;
  startFlag = false;
  entryRushDue = true;
}

// Unlike Stop, keeps lastEnemy, the tallies and startFlag, so the start sound does not play again
// on Resume.
void EnemySpawner::Pause() { StopAllRoutines(); }

void EnemySpawner::Resume() {
  // The interrupted wait is not continued: a fresh delay is drawn and waited in full.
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
  // The spawn-position group it hangs under may have been moved (the monocular): the
  // spawn point moves with it.
  const engine::Transform* group = transform().parent();
  const float shift = group ? group->position().x : 0.0f;
  // position.x is a multiple of the right edge, not a distance. With the edge at 142, position.x
  // 1, offset 20 and no shift, the spawn point is at x = 162.
  transform().SetPosition({shift + positionOffset + right * position.x, p.y, 0.0f});
}

void EnemySpawner::UpdateEnemyCounter() {
  currEnemyCounter++;
  int i = CurrentTierIndex();
  // The last tier is not counted because nothing follows it, and an index of -1 means no tier has
  // been chosen yet.
  if (i >= 0 && i < kTierCount - 1) enemiesTier[i]++;
}

void EnemySpawner::UpdateDelay() { currDelay = DrawSpawnDelay(delayRange, tigerSenseMult); }

void EnemySpawner::SetCurrentTier(TierList& curr, TierList& next) { currentTier = curr.empty() ? &next : &curr; }

EnemyType EnemySpawner::TypeOf(const engine::Template& tmpl) {
  engine::SceneObject* proto = tmpl.prototype();
  auto* enemy = proto ? proto->GetComponent<Enemy>() : nullptr;
  return enemy ? enemy->type : EnemyType{};  // a template that is no enemy reads as the first kind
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
  // Refills the same list object, so currentTier stays valid when its own list is filtered.
  list = std::move(kept);
}

void EnemySpawner::RemoveEverywhere(EnemyType type) {
  for (TierList& list : tiers) RemoveFrom(list, type);
  // The hard lists are filtered too, or a later OnEnable could copy a banned kind back into the
  // tiers.
  RemoveFrom(tier6_Hard, type);
  RemoveFrom(tier8_Hard, type);
}

void EnemySpawner::RemoveEnemyType(EnemyType type) {
  // Remembered once as well as applied, so Start can filter again whatever lists are in place by
  // then.
  if (std::find(bannedTypes.begin(), bannedTypes.end(), type) == bannedTypes.end()) bannedTypes.push_back(type);
  RemoveEverywhere(type);
}

void EnemySpawner::RemoveBannedTypes() {
  for (EnemyType type : bannedTypes) RemoveEverywhere(type);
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
  // A run opens with someone to strike: the first pick is drawn again from the tier's
  // attackers when it fell on a passer-by.
  auto innocent = [](const engine::Template& t) {
    const EnemyKind* kind = EnemyKinds::Of(TypeOf(t));
    return kind && kind->innocent;
  };
  if (entryRushDue && entryRushSpeed != 0.0f && tmpl && innocent(*tmpl)) {
    TierList strikers;
    for (const engine::Template* t : list)
      if (t && !innocent(*t)) strikers.push_back(t);
    if (!strikers.empty())
      tmpl = strikers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(strikers.size())))];
  }

  if (lastEnemy && tmpl) {
    // Spaced kinds wait for the one before to pass the spacing line; the leaper and the
    // charger take turns, each fourth of one in a row swapped for the other.
    const EnemyKind* kind = EnemyKinds::Of(TypeOf(*tmpl));
    const std::string rule = kind ? kind->spawnRule : std::string();
    if (!kind) {
      engine::Log::Error("Unknown enemy type '" + tmpl->name() + "'");
    } else if (rule == "spaced") {
      co_await engine::WaitUntil{[this] {
        engine::SceneObject* last = lastEnemy.get();
        if (!last || !last->activeInHierarchy()) return true;
        auto* box = last->GetComponent<engine::BoxCollider2D>();
        float x = box ? box->bounds().center.x : last->transform.position().x;
        engine::SceneObject* line = dashThreshold.get();
        return !line || x < line->transform.position().x;
      }};
    } else if (rule == "jumpCount") {
      jumpCount += 1;
      if (jumpCount >= 4) {
        if (dashEnemy) tmpl = dashEnemy;
        dashCount += 1;
        jumpCount = 0;
      }
    } else if (rule == "dashCount") {
      dashCount += 1;
      if (dashCount >= 4) {
        if (jumpEnemy) tmpl = jumpEnemy;
        dashCount = 0;
        jumpCount += 1;
      }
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
      if (auto* iv = copy->GetComponent<InstantVelocity>()) {
        iv->tigerSenseMult = inv;
        auto* enemy = copy->GetComponent<Enemy>();
        const EnemyKind* kind = enemy ? EnemyKinds::Of(enemy->type) : nullptr;
        if (entryRushDue && entryRushSpeed != 0.0f && enemy && enemy->isAttackable && !(kind && kind->innocent)) {
          iv->entryVelocityX = entryRushSpeed;
          iv->entryUntilX = entryRushUntilX;
          entryRushDue = false;
        }
      }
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

int EnemySpawner::CurrentTierIndex() const {
  for (int i = 0; i < kTierCount; ++i)
    if (currentTier == &tiers[i]) return i;
  return -1;
}

const char* EnemySpawner::CurrentTierName() const {
  static constexpr const char* kNames[kTierCount] = {"tier1", "tier2", "tier3", "tier4",
                                                     "tier5", "tier6", "tier7", "tier8"};
  int i = CurrentTierIndex();
  return i < 0 ? "" : kNames[i];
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
  for (int i = 0; i < kTierCount - 1; ++i) {
    const std::string n = std::to_string(i + 1);
    out["tier" + n + "Threshold"] = tierThreshold[i];
    out["enemiesTier" + n] = enemiesTier[i];
  }
  out["currEnemyCounter"] = currEnemyCounter;
  nlohmann::json banned = nlohmann::json::array();
  for (EnemyType t : bannedTypes) {
    const EnemyKind* kind = EnemyKinds::Of(t);
    banned.push_back(kind ? kind->typeName : std::string());
  }
  out["bannedTypes"] = banned;
  out["lastEnemy"] = lastEnemy ? lastEnemy->name : std::string();
  out["position"] = {position.x, position.y, position.z};
  out["positionOffset"] = positionOffset;
  glm::vec3 p = transform().position();
  out["spawnPoint"] = {p.x, p.y};
}

}  // namespace zanshin
