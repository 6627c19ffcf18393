/*
 * Routes creation and removal by whether a RecycleSceneObject is present. Pooled templates go
 * through a pool found in a static map, created on first need. Removal does not consult the map:
 * it deactivates the copy, and the pool later finds it free by that state.
 */
#include "game/world/SceneObjectUtil.h"

#include "engine/core/Engine.h"
#include "game/world/ObjectPool.h"
#include "game/world/RecycleSceneObject.h"

namespace zanshin {

std::map<const RecycleSceneObject*, engine::Ref<ObjectPool>>& SceneObjectUtil::pools() {
  static std::map<const RecycleSceneObject*, engine::Ref<ObjectPool>> p;
  return p;
}

// The key is the prototype's component, not the name, so templates with equal names keep separate
// pools.
ObjectPool* SceneObjectUtil::GetObjectPool(const engine::Template& tmpl, const RecycleSceneObject* key) {
  auto& p = pools();
  auto it = p.find(key);
  // A pool whose holder went with its scene is as good as missing.
  if (it != p.end() && it->second) return it->second.get();
  auto& engine = engine::Engine::Get();
  engine::SceneObject* holder = engine.CreateObject(tmpl.name() + "ObjectPool");
  auto* pool = holder->AddComponent<ObjectPool>();
  // The pool keeps only this pointer, so the template must outlive it.
  pool->prefab = &tmpl;
  // Assignment also replaces an entry whose holder is gone; emplace would leave the dead one in
  // place.
  p[key] = pool->ref<ObjectPool>();
  return pool;
}

engine::SceneObject* SceneObjectUtil::Instantiate(const engine::Template& tmpl, const glm::vec3& position) {
  engine::SceneObject* proto = tmpl.prototype();
  if (auto* key = proto ? proto->GetComponent<RecycleSceneObject>() : nullptr)
    return &GetObjectPool(tmpl, key)->NextObject(position)->gameObject();
  return engine::Engine::Get().Instantiate(tmpl, position);
}

void SceneObjectUtil::Destroy(engine::SceneObject* obj) {
  if (!obj) return;
  if (auto* r = obj->GetComponent<RecycleSceneObject>())
    r->Shutdown();
  else
    engine::Engine::Get().Destroy(obj);
}

void SceneObjectUtil::Destroy(engine::SceneObject* obj, float duration) {
  if (!obj) return;
  if (auto* r = obj->GetComponent<RecycleSceneObject>())
    r->Shutdown(duration);
  else
    engine::Engine::Get().Destroy(obj, duration);
}

void SceneObjectUtil::ResetPools() { pools().clear(); }

}  // namespace zanshin
