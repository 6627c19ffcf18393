/*
 * Runs one endless routine that waits, releases a random template's copy through SceneObjectUtil
 * and draws the next delay. Each copy gets the inverse of the Tiger Sense factor that lengthens
 * the delays. Placement for a new run is separate and leaves the routine alone.
 */
#include "game/world/Spawner.h"

#include "game/world/SpawnDelay.h"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/world/InstantVelocity.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin {

void Spawner::Start() {
  // Kept in a member because StateKey returns a view, which needs text that stays alive.
  stateKey_ = "Spawner:" + gameObject().name;
  StartRoutine("spawnObjGenerator", spawnObjGenerator());
}

// Moves x only: the camera's world x for the viewport point plus positionOffset, so 160 and 1 give
// 161. Height is kept and z becomes 0. The camera of mainCam is preferred, then the main one; with
// neither, the offset is added to the spawner's own x.
void Spawner::ResetSpawner() {
  resetCount++;
  engine::Camera* cam = mainCam ? mainCam->GetComponent<engine::Camera>() : nullptr;
  if (!cam) cam = engine::Camera::main();
  glm::vec3 p = transform().position();
  float x = cam ? cam->ViewportToWorldPoint(position).x : p.x;
  transform().SetPosition({x + positionOffset, p.y, 0.0f});
}

void Spawner::ResetDelay() { delay = DrawSpawnDelay(delayRange, tigerSenseMult); }

engine::Routine Spawner::spawnObjGenerator() {
  // One release per wait, for as long as the component lives; isActive only gates.
  for (;;) {
    co_await engine::WaitForSeconds{delay};
    // Skipping goes back to the wait, so an inactive spawner does not spin; it keeps the same
    // delay until something is released.
    if (!isActive || templates.empty()) continue;
    const engine::Template* tmpl =
        templates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())))];
    if (!tmpl) continue;
    glm::vec3 here = transform().position();
    glm::vec3 at = here;
    if (tmpl->tag() == "Cloud")
      at = {here.x, here.y + engine::Random::Range(cloudRandomRange.x, cloudRandomRange.y), 0.0f};
    engine::SceneObject* copy = SceneObjectUtil::Instantiate(*tmpl, at);
    spawnObj = copy ? copy->ref() : engine::Ref<engine::SceneObject>();
    spawnPos = at;
    if (copy) {
      engine::Log::Debug("Spawned " + copy->name);
      // Slower copies match the longer delays: at a factor of 2 they move at half speed but come
      // twice as far apart in time, so the distance between them holds. Zero has no inverse and
      // counts as 1.
      float inv = tigerSenseMult != 0.0f ? 1.0f / tigerSenseMult : 1.0f;
      // Written on every release, since a reused copy may still carry the factor of an earlier
      // one.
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
  // The last copy may be gone by now; its name is then empty, while spawnPos still tells where it
  // appeared.
  out["spawnObj"] = spawnObj ? spawnObj->name : std::string();
  out["spawnPos"] = {spawnPos.x, spawnPos.y, spawnPos.z};
  out["resetCount"] = resetCount;
}

}  // namespace zanshin
