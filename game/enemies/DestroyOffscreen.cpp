#include "game/enemies/DestroyOffscreen.h"

#include <cmath>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/JumpAttack_AI.h"
#include "game/records/StatsCounters.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

namespace {
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }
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
  isFadingOut = true;
  StartRoutine("FadeOut", FadeOut());
}

void DestroyOffscreen::PreDeath() {
  const std::string& name = gameObject().name;
  if (StartsWith(name, "Assassin_JumpAttack")) {
    if (auto* ai = GetComponent<JumpAttack_AI>()) ai->Stop();
    StatsCounters::IncJumpingEnemiesDodged();
  } else if (StartsWith(name, "Assassin_Dash")) {
    StatsCounters::IncChargingEnemiesDodged();
  } else if (StartsWith(name, "Assassin_Citizen")) {
    StatsCounters::IncCivilliansSaved();
  } else if (StartsWith(name, "Assassin_DoubleAttack")) {
    if (auto* ai = GetComponent<JumpAttack_AI>()) ai->Stop();
  }
}

engine::Routine DestroyOffscreen::FadeOut() {
  PreDeath();
  float duration = 1.0f;
  if (auto* enemy = GetComponent<Enemy>()) {
    enemy->FadeOut();
    duration = enemy->fadeOutDuration;
  }
  co_await engine::WaitForSeconds{duration};
  SceneObjectUtil::Destroy(&gameObject());
}

void DestroyOffscreen::OnDisable() {
  isOffScreen = false;
  isFadingOut = false;
  StopAllRoutines();
}

}  // namespace zanshin
