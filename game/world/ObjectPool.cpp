/*
 * Hands out an inactive copy if there is one, otherwise a new one made under the holder. Restart
 * comes last: it activates the copy, which also marks it as taken.
 */
#include "game/world/ObjectPool.h"

#include "engine/core/Engine.h"
#include "game/world/RecycleSceneObject.h"

namespace zanshin {

RecycleSceneObject* ObjectPool::NextObject(const glm::vec3& position) {
  RecycleSceneObject* chosen = nullptr;
  for (auto& ref : poolInstances) {
    RecycleSceneObject* copy = ref.get();
    if (!copy || copy->gameObject().activeSelf()) continue;
    copy->transform().SetPosition(position);
    chosen = copy;
  }
  // The template must carry a RecycleSceneObject, as the result is used unchecked;
  // SceneObjectUtil::Instantiate looks for one first.
  if (!chosen) {
    auto& engine = engine::Engine::Get();
    engine::SceneObject* obj = engine.Instantiate(*prefab, position, &gameObject());
    chosen = obj->GetComponent<RecycleSceneObject>();
    poolInstances.push_back(chosen->ref<RecycleSceneObject>());
  }
  chosen->Restart();
  return chosen;
}

}  // namespace zanshin
