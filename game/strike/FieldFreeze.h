#pragma once
// The field standing still through a slow-motion kill: every enemy (its motion and its
// animation), every pickup and warning, the scrolling backgrounds and foreground, and the
// two spawners. Freeze() takes the field as it is at that moment and stops it; Thaw() sets
// the same objects going again (the ones gone since are skipped).
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace zanshin {

class AnimatedTexture;
class EnemySpawner;
class Spawner;

class FieldFreeze {
 public:
  struct Scenery {
    const std::vector<engine::Ref<engine::SceneObject>>& backgrounds;
    engine::Ref<AnimatedTexture> foreGround;
    engine::Ref<EnemySpawner> enemySpawner;
    engine::Ref<Spawner> timeOrbSpawner;
  };

  void Freeze(const Scenery& scenery);
  void Thaw();  // only after a Freeze()

  // Stops or starts one object's motion (its InstantVelocity).
  static void SetMoverPaused(engine::SceneObject* o, bool paused);

 private:
  // The taken objects stopped or set going; the spawners, whose order differs, are apart.
  void StillField(bool still);
  std::vector<engine::Ref<engine::SceneObject>> enemies_, pickups_, warnings_;
  const std::vector<engine::Ref<engine::SceneObject>>* backgrounds_ = nullptr;  // the ring's, read again at the thaw
  engine::Ref<AnimatedTexture> foreGround_;
  engine::Ref<EnemySpawner> enemySpawner_;
  engine::Ref<Spawner> timeOrbSpawner_;
};

}  // namespace zanshin
