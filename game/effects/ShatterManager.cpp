#include "game/effects/ShatterManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "game/audio/SoundManager.h"
#include "game/effects/PostProfile.h"
#include "game/effects/ShatterSpawner.h"
#include "game/shared/Comfort.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

void ShatterManager::Awake() {
  // Registered on creation rather than on the first frame, so a caller in that frame
  // finds it too.
  SetManager(this);
  // colorEffect points into this profile, so a profile assigned after Awake does not change which
  // grading gets switched.
  if (!profile) profile = ScreenPostProfile();
  colorEffect = &profile->colorGrading;
  if (!renderTexture) {
    bool screen = engine::RenderSystem::Exists();
    renderTexture = std::make_shared<engine::RenderTexture>(
        screen ? engine::RenderSystem::Get().logicalWidth() : engine::RenderSystem::kDefaultWidth,
        screen ? engine::RenderSystem::Get().logicalHeight() : engine::RenderSystem::kDefaultHeight);
  }
}

void ShatterManager::OnDestroy() {
  // If another manager has registered since, the grading and the registration are its own and stay
  // untouched.
  if (Manager<ShatterManager>() != this) return;
  // The stack outlives the screen: a grading left on would tint the next one.
  if (colorEffect) colorEffect->enabled = false;
  ReleaseManager(this);
}

void ShatterManager::SetColorGrading(bool on) {
  isColorGradingOn = on;
  gradingWanted_ = on;
  if (!colorEffect) return;
  if (!Comfort::ReducedFlashes()) {
    colorEffect->amount = 1.0f;
    colorEffect->enabled = on;
    return;
  }
  // Fewer flashes: one comes no sooner than a third of a second after the last, and
  // Update eases it in and out so no frame jumps far from the one before.
  if (on) {
    if (sinceFlash_ < Comfort::kMinFlashGap)
      gradingWanted_ = false;
    else
      sinceFlash_ = 0.0f;
  }
  if (gradingWanted_ && !colorEffect->enabled) {
    colorEffect->amount = 0.0f;
    colorEffect->enabled = true;
  }
}

void ShatterManager::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  sinceFlash_ += dt;
  sinceShatter_ += dt;
  if (!colorEffect || !colorEffect->enabled || !Comfort::ReducedFlashes()) return;
  const float step = dt / Comfort::kGradingEase;
  float& a = colorEffect->amount;
  a = gradingWanted_ ? std::min(1.0f, a + step) : std::max(0.0f, a - step);
  if (!gradingWanted_ && a <= 0.0f) {
    colorEffect->enabled = false;
    a = 1.0f;
  }
}

ShatterSpawner* ShatterManager::currentSpawner() const {
  engine::SceneObject* o = lastShatter.get();
  return o && !o->isDestroying() ? o->GetComponent<ShatterSpawner>() : nullptr;
}

int ShatterManager::liveShards() const {
  ShatterSpawner* s = currentSpawner();
  return s ? s->shardCount() : 0;
}

void ShatterManager::Shatter(glm::vec3 position) {
  // Fewer flashes: a break that comes sooner than a third of a second after the last
  // flash plays its sound but leaves the screen whole.
  if (Comfort::ReducedFlashes() && sinceShatter_ < Comfort::kMinFlashGap) {
    engine::Trace::Emit("shatter", {{"skipped", "reducedFlashes"}});
    if (auto* sound = Manager<SoundManager>()) sound->Play("shatter", engine::Random::Range(0.9f, 1.1f));
    return;
  }
  if (auto* sound = Manager<SoundManager>()) sound->Play("shatter", engine::Random::Range(0.9f, 1.1f));
  // One shatter on screen: the last one's shards and camera go now, before the picture
  // of the screen is taken, and the object itself at the end of the frame.
  if (engine::SceneObject* old = lastShatter.get()) {
    if (ShatterSpawner* s = old->GetComponent<ShatterSpawner>()) s->Hide();
    old->SetActive(false);
    SceneObjectUtil::Destroy(old);
  }
  lastShatter = {};
  sinceShatter_ = 0.0f;
  numShatters++;
  lastShatterPosition = position;
  engine::Camera* cam = engine::Camera::main();
  glm::vec3 screen = cam ? cam->WorldToScreenPoint(position) : position;
  lastOrigin_ = {screen.x, screen.y};
  engine::Trace::Emit("shatter",
                      {{"position", {position.x, position.y, position.z}}, {"origin", {lastOrigin_.x, lastOrigin_.y}}});
  if (!ShatterTemplate) {
    engine::Log::Warning("ShatterManager has no shatter template; the screen stays whole");
    return;
  }
  if (renderTexture && engine::RenderSystem::Exists() && engine::RenderSystem::Get().initialized())
    engine::RenderSystem::Get().CaptureScreen(*renderTexture);

  engine::SceneObject* obj = SceneObjectUtil::Instantiate(*ShatterTemplate, glm::vec3(0.0f));
  if (!obj) return;
  if (ShatterSpawner* s = obj->GetComponent<ShatterSpawner>()) {
    if (!s->ScreenMaterial) s->ScreenMaterial = std::make_shared<engine::Material>();
    s->ScreenMaterial->mainTexture = renderTexture;
    s->ShatterOrigin = lastOrigin_;
  }
  lastShatter = obj->ref();
}

void ShatterManager::WriteState(nlohmann::json& out) const {
  out["numShatters"] = numShatters;
  out["lastShatterPosition"] = {lastShatterPosition.x, lastShatterPosition.y, lastShatterPosition.z};
  out["lastOrigin"] = {lastOrigin_.x, lastOrigin_.y};
  out["isColorGradingOn"] = isColorGradingOn;
  out["lastShatter"] = lastShatter.get() ? nlohmann::json(lastShatter->name) : nlohmann::json(nullptr);
  out["liveShards"] = liveShards();
  ShatterSpawner* s = currentSpawner();
  out["shardsBuilt"] = s ? s->builtCount() : 0;
  out["secondsActive"] = s ? s->secondsActive() : 0.0f;
}

}  // namespace zanshin
