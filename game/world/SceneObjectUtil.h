#pragma once
// The one front door for creating and removing run-time objects. Templates carrying a
// RecycleSceneObject are pooled; every other template is copied and destroyed normally.
#include <glm/vec3.hpp>

#include <map>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace zanshin {

class ObjectPool;
class RecycleSceneObject;

class SceneObjectUtil {
 public:
  // Keyed by the template's RecycleSceneObject (on its prototype).
  static std::map<const RecycleSceneObject*, engine::Ref<ObjectPool>>& pools();

  static engine::SceneObject* Instantiate(const engine::Template& tmpl, const glm::vec3& position);
  static void Destroy(engine::SceneObject* obj);
  // Pooled copies go after `duration` − 0.1 s of game time, others after `duration`.
  static void Destroy(engine::SceneObject* obj, float duration);
  // Forgets every pool; holders and copies already made stay in the scene.
  static void ResetPools();
  static ObjectPool* GetObjectPool(const engine::Template& tmpl, const RecycleSceneObject* key);
};

}  // namespace zanshin
