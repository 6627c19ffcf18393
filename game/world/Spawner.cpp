#include "game/world/Spawner.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/run/GameManager.h"
#include "game/world/InstantVelocity.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

namespace {
bool PlayerSprinting(float& sprintMult) {
  auto* gm = GameManager::Instance;
  auto* player = gm ? gm->player.get() : nullptr;
  auto* anim = player ? player->GetComponent<PlayerAnimationManager>() : nullptr;
  if (gm) sprintMult = gm->sprintMult;
  return anim && anim->isSprinting;
}
}  // namespace

void Spawner::Start() {
  stateKey_ = "Spawner:" + gameObject().name;
  StartRoutine("spawnObjGenerator", spawnObjGenerator());
}

void Spawner::ResetSpawner() {
  resetCount++;
  engine::Camera* cam = mainCam ? mainCam->GetComponent<engine::Camera>() : nullptr;
  if (!cam) cam = engine::Camera::main();
  glm::vec3 p = transform().position();
  float x = cam ? cam->ViewportToWorldPoint(position).x : p.x;
  transform().SetPosition({x + positionOffset, p.y, 0.0f});
}

void Spawner::ResetDelay() {
  float sprintMult = 2.0f;
  if (PlayerSprinting(sprintMult)) {
    delay = engine::Random::Range(delayRange.x / sprintMult * tigerSenseMult, tigerSenseMult * (delayRange.y / sprintMult));
    engine::Log::Debug("Sprint delay");
  } else {
    delay = engine::Random::Range(delayRange.x * tigerSenseMult, tigerSenseMult * delayRange.y);
  }
}

engine::Routine Spawner::spawnObjGenerator() {
  // One release per wait, for as long as the component lives; isActive only gates.
  for (;;) {
    co_await engine::WaitForSeconds{delay};
    if (!isActive || templates.empty()) continue;
    const engine::Template* tmpl =
        templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
    if (!tmpl) continue;
    glm::vec3 here = transform().position();
    glm::vec3 at = here;
    if (tmpl->tag() == "Cloud") at = {here.x, here.y + engine::Random::Range(cloudRandomRange.x, cloudRandomRange.y), 0.0f};
    engine::SceneObject* copy = SceneObjectUtil::Instantiate(*tmpl, at);
    spawnObj = copy ? copy->ref() : engine::Ref<engine::SceneObject>();
    spawnPos = at;
    if (copy) {
      engine::Log::Debug("Spawned " + copy->name);
      float inv = tigerSenseMult != 0.0f ? 1.0f / tigerSenseMult : 1.0f;
      if (auto* iv = copy->GetComponent<InstantVelocity>()) iv->tigerSenseMult = inv;
      if (auto* anim = copy->GetComponentInChildren<engine::Animator>()) anim->speed = inv;
    }
    ResetDelay();
  }
}

void Spawner::WriteState(nlohmann::json& out) const {
  out["isActive"] = isActive;
  out["delay"] = delay;
  out["delayRange"] = {delayRange.x, delayRange.y};
  out["tigerSenseMult"] = tigerSenseMult;
  out["positionOffset"] = positionOffset;
  out["spawnObj"] = spawnObj ? spawnObj->name : std::string();
  out["spawnPos"] = {spawnPos.x, spawnPos.y, spawnPos.z};
  out["resetCount"] = resetCount;
}

}  // namespace zanshin
