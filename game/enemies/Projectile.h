#pragma once
// The player's ghost projectile: flies at a constant velocity towards its target,
// finishes a struck enemy it touches, plays perfect slashes on the target of a
// perfect kill, and goes when it overshoots or its target is gone.
#include <glm/vec2.hpp>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Template;
class Rigidbody2D;
class Collider2D;
}  // namespace engine

namespace zanshin {

class Projectile : public engine::Component {
 public:
  glm::vec2 defaultVelocity{0.0f};
  engine::Ref<engine::SceneObject> sensorComp;
  std::vector<const engine::Template*> slashes, perfectSlashes, pierces;
  std::vector<engine::AudioClipPtr> perfectSlashSounds;
  engine::Ref<engine::SceneObject> player;
  float targetPosX = 0.0f;
  engine::Ref<engine::SceneObject> targetEnemy;
  float perfectSlashCamShakeIntensity = 5.0f;
  float perfectSlashCamShakeTime = 0.1f;
  engine::Ref<engine::Rigidbody2D> rb;
  // How long a slash effect stays before it is removed.

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // A random member of `slashes` at (xPos, -20, -1). Called on the template's own
  // component by the kill routines.
  void PlaySlash(float xPos) const;

 private:
  void MakeEffect(const std::vector<const engine::Template*>& list, const glm::vec3& at) const;
  bool gone_ = false;
};

}  // namespace zanshin
