/*
 * Compares the object's x each frame with a limit worked out once in Start, and removes the object
 * when it is beyond that limit and still moving outwards. An object without an Enemy is destroyed
 * at once; an enemy goes through the FadeOut routine, which reports the pass, fades its sound and
 * then destroys it.
 */
#include "game/enemies/DestroyOffscreen.h"

#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/JumpAttack_AI.h"
#include "game/world/EnemyKinds.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

namespace {
// The right edge of the fixed game view, for a scene without a camera.
constexpr float kDefaultRightEdge = 142.2f;
}  // namespace

void DestroyOffscreen::Awake() {
  if (auto* body = GetComponent<engine::Rigidbody2D>()) rb = body->ref<engine::Rigidbody2D>();
}

void DestroyOffscreen::ComputeOffScreenX() {
  engine::Camera* cam = nullptr;
  if (auto* o = engine::Engine::Get().FindWithTag("MainCamera")) cam = o->GetComponent<engine::Camera>();
  if (!cam) cam = engine::Camera::main();
  float edge = kDefaultRightEdge;
  if (cam) {
    glm::vec3 corner{static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight()),
                     cam->transform().position().z};
    edge = cam->ScreenToWorldPoint(corner).x;
  }
  // One limit serves both sides, as +offScreenX and -offScreenX, which takes the view to be
  // centred on x = 0. Without a camera it is 142.2 + 16 = 158.2 at the default offset.
  offScreenX = edge + offset;
}

void DestroyOffscreen::Start() { ComputeOffScreenX(); }

void DestroyOffscreen::Update() {
  if (isFadingOut) return;
  float x = transform().position().x;
  engine::Rigidbody2D* body = rb.get();
  float vx = body ? body->velocity().x : 0.0f;
  if (std::fabs(x) <= offScreenX) {
    isOffScreen = false;
    return;
  }
  // The direction must match the side: with a limit of 158.2, an enemy spawned at x = 170 and
  // moving left is kept, since it is still on its way in.
  if ((vx < 0.0f && x < -offScreenX) || (vx > 0.0f && x > offScreenX)) {
    isOffScreen = true;
    OutOfBounds();
  } else if (isOffScreen) {
    OutOfBounds();
  }
}

void DestroyOffscreen::OutOfBounds() {
  if (isFadingOut || !GetComponent<Enemy>()) {
    SceneObjectUtil::Destroy(&gameObject());
    return;
  }
  // Set before the routine starts, so Update stops checking and the pass is reported once.
  isFadingOut = true;
  StartRoutine("FadeOut", FadeOut());
}

void DestroyOffscreen::PreDeath() {
  // What a kind's getting away means is in its row: its attack ends, its statistic rises.
  auto* enemy = GetComponent<Enemy>();
  const EnemyKind* kind = enemy ? EnemyKinds::Of(enemy->type) : nullptr;
  if (!kind) return;
  if (kind->StopsAttackWhenDone())
    if (auto* ai = GetComponent<JumpAttack_AI>()) ai->Stop();
  PassOutcome outcome;
  outcome.type = enemy->type;
  outcome.moment = PassOutcome::Moment::OffScreen;
  Enemy::ReportPass(outcome);
}

engine::Routine DestroyOffscreen::FadeOut() {
  PreDeath();
  float duration = 1.0f;
  if (auto* enemy = GetComponent<Enemy>()) {
    enemy->FadeOut();
    // Waits as long as the enemy's own sound fade, so the object is not destroyed in the middle of
    // it.
    duration = enemy->fadeOutDuration;
  }
  co_await engine::WaitForSeconds{duration};
  SceneObjectUtil::Destroy(&gameObject());
}

// Clears the state so that an object enabled again is checked afresh; a fade under way is dropped
// along with its pending destroy.
void DestroyOffscreen::OnDisable() {
  isOffScreen = false;
  isFadingOut = false;
  StopAllRoutines();
}

}  // namespace zanshin
