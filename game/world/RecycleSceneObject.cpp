/*
 * Switches a pooled copy on and off and passes each change on to its IRecycle components, which
 * are collected once.
 */
#include "game/world/RecycleSceneObject.h"

#include "engine/core/SceneObject.h"
#include "game/world/IRecycle.h"

namespace zanshin {

void RecycleSceneObject::Awake() {
  if (!collected_) CollectRecycleComponents();
}

// The list is a snapshot of raw pointers: a component added later is not told, and one removed
// must not stay listed.
void RecycleSceneObject::CollectRecycleComponents() {
  collected_ = true;
  recycleComponents.clear();
  for (auto& c : gameObject().components())
    if (auto* r = dynamic_cast<IRecycle*>(c.get())) recycleComponents.push_back(r);
}

void RecycleSceneObject::Restart() {
  gameObject().SetActive(true);
  for (auto* r : recycleComponents) r->Restart();
}

void RecycleSceneObject::Shutdown() {
  gameObject().SetActive(false);
  for (auto* r : recycleComponents) r->Shutdown();
}

// Waits 0.1 s less than asked: 2 s becomes 1.9 s.
void RecycleSceneObject::Shutdown(float duration) { StartRoutine(DelayedShutdown(duration - 0.1f)); }

engine::Routine RecycleSceneObject::DelayedShutdown(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  Shutdown();
}

}  // namespace zanshin
