/*
 * Finds the enemy to strike and holds a lock on it. In a started run Update casts a ray each
 * frame, takes the first hit that passes IsWithinRange, and then locks it, moves the marker with
 * it, or drops the lock. RingShrink reads isEnemyLocked, enemy, distFromEnemy and the marker from
 * here. A release does not clear enemy or distFromEnemy, so isEnemyLocked has to be tested before
 * either is used.
 */
#include "game/strike/NinjaSesnor_Spawner.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/Enemy.h"
#include "game/shared/GameRun.h"
#include "game/strike/RingShrink.h"
#include "game/util/Colliders.h"
#include "game/util/Manager.h"
#include "game/world/EnemyKinds.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

namespace {
// The double striker is measured from its marker point and locked on its box.
bool MeasuredFromMarker(const Enemy* e) {
  const EnemyKind* kind = e ? EnemyKinds::Of(e->type) : nullptr;
  return kind && kind->MeasuredFromMarker();
}
}  // namespace

void NinjaSesnor_Spawner::Awake() {
  // Registered under its own type and under TargetLock; OnDestroy must release the same two.
  SetManager(this);
  SetManager<TargetLock>(this);
}

void NinjaSesnor_Spawner::OnDestroy() {
  ReleaseManager(this);
  ReleaseManager<TargetLock>(this);
}

void NinjaSesnor_Spawner::Start() {
  enemyMask = engine::Physics2D::GetMask({"Enemy"});
  isEnemyLocked = false;
  hitsArray.reserve(5);
  if (auto* rb = engine::Engine::Get().FindWithTag("RingBox")) ringBox = rb->ref();
  auto* box = BoxOf(ringBox.get());
  // Taken once, so the ray keeps this origin even if the ring box moves, while StrikeZoneRight
  // reads the box afresh on each call.
  ringBoxOrigin = {box ? box->bounds().center.x : transform().position().x, rayHeight};
  if (auto* r = GetComponent<RingShrink>()) ring = r->ref<RingShrink>();
}

float NinjaSesnor_Spawner::StrikeZoneRight() const {
  auto* box = BoxOf(ringBox.get());
  return box ? box->bounds().max().x : ringBoxOrigin.x;
}

// The gap from the strike zone's right edge to the enemy's first child, for a kind measured from
// its marker, or else to the collider's left edge. With the zone ending at x = 10 and a collider
// starting at 25 it is 15; past the edge it turns negative.
float NinjaSesnor_Spawner::CalculateDistance(const engine::RaycastHit2D& hit) const {
  engine::SceneObject* obj = hit.gameObject();
  auto* e = obj ? obj->GetComponent<Enemy>() : nullptr;
  if (MeasuredFromMarker(e) && !obj->children().empty())
    return obj->children()[0]->transform.position().x - StrikeZoneRight();
  return hit.collider ? hit.collider->bounds().min().x - StrikeZoneRight() : 0.0f;
}

bool NinjaSesnor_Spawner::IsWithinRange(float d, engine::SceneObject& obj) const {
  auto* e = obj.GetComponent<Enemy>();
  return d > (e ? e->StopAttackDist : 0.0f);
}

bool NinjaSesnor_Spawner::IsWithinRange() const {
  engine::SceneObject* o = enemy.get();
  return o && IsWithinRange(distFromEnemy, *o);
}

void NinjaSesnor_Spawner::Update() {
  if (!GameRun::gameStarted) {
    if (nearestEnemy) nearestEnemy = {};
    return;
  }
  glm::vec2 dir{1.0f, 0.0f};
  if (auto* rb = ringBox.get()) {
    float a = glm::radians(rb->transform.rotation());
    dir = {std::cos(a), std::sin(a)};
  }
  hitsArray = engine::Physics2D::RaycastAll(ringBoxOrigin, dir, raycastDist, enemyMask);
  const engine::RaycastHit2D* chosen = nullptr;
  float d = 0.0f;
  // The first hit in range ends the search, so finding the nearest enemy rests on RaycastAll's
  // order. Hits already at or inside their StopAttackDist are passed over for one further out.
  for (const auto& hit : hitsArray) {
    engine::SceneObject* obj = hit.gameObject();
    if (!obj || !obj->GetComponent<Enemy>()) continue;
    float m = CalculateDistance(hit);
    if (IsWithinRange(m, *obj)) {
      chosen = &hit;
      d = m;
      break;
    }
  }
  if (!chosen) {
    DestroySensor();
    return;
  }
  distFromEnemy = d;
  engine::SceneObject* obj = chosen->gameObject();
  if (!isEnemyLocked) {
    auto* e = obj->GetComponent<Enemy>();
    nearestEnemy = e->ref<Enemy>();
    // nearestEnemy is set even for an enemy that cannot be attacked yet; no lock is taken then,
    // and the next frame tests again.
    if (!e->isAttackable) return;
    enemy = obj->ref();
    auto* box = BoxOf(obj);
    glm::vec3 at = box ? box->bounds().center : obj->transform.position();
    engine::SceneObject* marker = sensorTemplate ? SceneObjectUtil::Instantiate(*sensorTemplate, at) : nullptr;
    sensor = marker ? marker->ref() : engine::Ref<engine::SceneObject>();
    isEnemyLocked = true;
    return;
  }
  if (obj == enemy.get() && IsWithinRange()) {
    PositionSensorOverEnemy(*chosen);
  } else {
    // Another enemy is now first. It is locked on the next frame, not here, which gives RingShrink
    // an unlocked frame in which to discard the old ring.
    engine::SceneObject* locked = enemy.get();
    engine::Log::Debug("Lock moves from " + (locked ? locked->name : std::string("(gone)")) + " to " + obj->name);
    DestroySensor();
  }
}

void NinjaSesnor_Spawner::PositionSensorOverEnemy(const engine::RaycastHit2D& /*hit*/) {
  engine::SceneObject* marker = sensor.get();
  engine::SceneObject* obj = enemy.get();
  if (!marker || !obj) return;
  auto* e = obj->GetComponent<Enemy>();
  if (MeasuredFromMarker(e)) {
    if (auto* box = BoxOf(obj)) marker->transform.SetPosition(box->bounds().center);
  } else if (e && e->centerPos) {
    marker->transform.SetPosition(e->centerPos->transform.position());
  }
}

void NinjaSesnor_Spawner::DestroySensor() {
  if (auto* s = sensor.get()) SceneObjectUtil::Destroy(s);
  sensor = {};
  nearestEnemy = {};
  isEnemyLocked = false;
}

void NinjaSesnor_Spawner::DestroyRing() {
  if (auto* r = ring.get()) r->DestroyRing();
}

void NinjaSesnor_Spawner::WriteState(nlohmann::json& out) const {
  out["isEnemyLocked"] = isEnemyLocked;
  out["distFromEnemy"] = distFromEnemy;
  out["enemy"] = enemy ? enemy->name : std::string();
  out["nearestEnemy"] = nearestEnemy ? nearestEnemy->gameObject().name : std::string();
  out["raycastDist"] = raycastDist;
}

}  // namespace zanshin
