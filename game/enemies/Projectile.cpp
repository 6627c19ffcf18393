/*
 * Holds a ghost at its velocity each frame and ends its flight in one of two ways: Update removes
 * it once it is past targetPosX or its target is gone, and a trigger contact removes it at the
 * first object tagged Enemy. On contact the enemy's two flags choose between destroying it and a
 * perfect strike, which shows and sounds the hit but leaves the enemy standing. Whoever launches
 * it must set targetEnemy before the first Update, since an empty target ends the flight at once.
 */
#include "game/enemies/Projectile.h"

#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/effects/CameraShake.h"
#include "game/enemies/Enemy.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

namespace {
void PlayOnce(const std::string& name) {
  if (Manager<SoundManager>()) Manager<SoundManager>()->PlayOneShot(name);
}

// A perfect kill's ghosts reach their target nearly together: at most three of their
// sounds start in any tenth of a second (of real time, as it is heard), so the slashes
// read as strokes and do not bury the warnings under a roar.
constexpr size_t kPerfectSoundsPerTenth = 3;
// One queue serves all projectiles, and each true answer takes a place in it, so ask just before
// playing. Starts at 0.00, 0.03 and 0.06 fill the window: a request at 0.08 is refused, one at
// 0.11 is granted.
bool PerfectSoundRoom() {
  static std::deque<double> starts;
  const double now = engine::Time::unscaledTime();
  if (!starts.empty() && now < starts.back()) starts.clear();  // the clock began again
  while (!starts.empty() && now - starts.front() >= 0.1) starts.pop_front();
  if (starts.size() >= kPerfectSoundsPerTenth) return false;
  starts.push_back(now);
  return true;
}
}  // namespace

void Projectile::Start() {
  auto& e = engine::Engine::Get();
  if (auto* body = GetComponent<engine::Rigidbody2D>()) rb = body->ref<engine::Rigidbody2D>();
  if (auto* s = e.Find("NinjaSensorSpawner")) sensorComp = s->ref();
  if (auto* p = e.FindWithTag("Player")) player = p->ref();
}

void Projectile::Update() {
  if (gone_) return;
  if (auto* body = rb.get()) body->SetVelocity(defaultVelocity);
  auto* box = GetComponent<engine::BoxCollider2D>();
  float x = box ? box->bounds().center.x : transform().position().x;
  engine::SceneObject* target = targetEnemy.get();
  // The comparison assumes flight to the right.
  if (x > targetPosX || !target || !target->activeInHierarchy()) {
    gone_ = true;
    engine::Engine::Get().Destroy(&gameObject());
  }
}

void Projectile::MakeEffect(const std::vector<const engine::Template*>& list, const glm::vec3& at) const {
  if (list.empty()) return;
  const engine::Template* t = list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
  if (!t) return;
  // Plain copies without rotation; they remove themselves once their flash is over.
  SceneObjectUtil::Instantiate(*t, at);
}

void Projectile::PlaySlash(float xPos) const { MakeEffect(slashes, {xPos, -20.0f, -1.0f}); }

void Projectile::OnTriggerEnter2D(engine::Collider2D& other) {
  if (gone_) return;
  engine::SceneObject& obj = other.gameObject();
  if (obj.tag() != "Enemy") return;
  if (auto* enemy = obj.GetComponent<Enemy>()) {
    // An enemy with both flags gets the perfect strike; one with neither is left alone, though the
    // projectile still ends.
    if (enemy->isDestroyable && !enemy->isPerfectAttackable) {
      MakeEffect(slashes, {obj.transform.position().x, -20.0f, -1.0f});
      SceneObjectUtil::Destroy(&obj);
      engine::Log::Info("enemy is destroyed");
      // A second projectile touching the enemy before it is removed then does not slash it again.
      enemy->isDestroyable = false;
    } else if (enemy->isPerfectAttackable) {
      // One strike asks for three sounds, so after a quiet tenth of a second it plays all three
      // and a strike right behind it is silent, though its effect and shake still run.
      const std::string slash = "perfectSlash" + std::to_string(engine::Random::Range(1, 5));
      if (PerfectSoundRoom()) PlayOnce(slash);
      const float pitch = engine::Random::Range(0.9f, 1.2f);
      if (PerfectSoundRoom()) PlaySound("perfectImpact", pitch);
      auto* box = obj.GetComponent<engine::BoxCollider2D>();
      float offsetX = box ? box->offset.x : 0.0f;
      MakeEffect(perfectSlashes, {obj.transform.position().x + offsetX + engine::Random::Range(-30.0f, 30.0f),
                                  engine::Random::Range(-30.0f, 0.0f), -1.0f});
      const std::string sword = "swordSlash" + std::to_string(engine::Random::Range(1, 5));
      if (PerfectSoundRoom()) PlayOnce(sword);
      if (auto* shake = Manager<CameraShake>()) shake->Shake(perfectSlashCamShakeIntensity, perfectSlashCamShakeTime);
    }
  }
  gone_ = true;
  engine::Engine::Get().Destroy(&gameObject());
}

}  // namespace zanshin
