#pragma once
// The target sensor: looks along the ground line from the strike zone, locks the
// nearest enemy still far enough away to be struck, and keeps a marker over it.
// Reached as Manager<NinjaSesnor_Spawner>() (and, by the player, Manager<TargetLock>()).
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics2D.h"
#include "game/shared/TargetLock.h"

namespace engine {
class Template;
}

namespace zanshin {

class Enemy;
class RingShrink;

class NinjaSesnor_Spawner : public TargetLock {
 public:
  float raycastDist = 300.0f;
  engine::Ref<engine::SceneObject> sensor;
  engine::Ref<engine::SceneObject> ringBox;
  const engine::Template* sensorTemplate = nullptr;
  engine::Ref<Enemy> nearestEnemy;
  uint32_t enemyMask = 0;
  std::vector<engine::RaycastHit2D> hitsArray;
  // The ray runs at this world height (the ground line's strike height in this world).
  float rayHeight = -35.0f;
  glm::vec2 ringBoxOrigin{0.0f};
  engine::Ref<RingShrink> ring;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

  void DestroySensor();
  void DestroyRing() override;
  float CalculateDistance(const engine::RaycastHit2D& hit) const;
  bool IsWithinRange(float d, engine::SceneObject& obj) const;
  bool IsWithinRange() const;
  void PositionSensorOverEnemy(const engine::RaycastHit2D& hit);

  std::string_view StateKey() const override { return "NinjaSesnor_Spawner"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  float StrikeZoneRight() const;
};

}  // namespace zanshin
