#pragma once
// The target sensor's lock as the player sees it: whether an enemy is locked, which,
// and how far it is (the ghost flies only to a distant lock). NinjaSesnor_Spawner
// (strike/) is the one implementation, reached as Manager<TargetLock>().
//
//   DestroyRing()   drop the ring (a passer-by walked through the ninja)
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zanshin {

class TargetLock : public engine::Component {
 public:
  bool isEnemyLocked = false;
  float distFromEnemy = 0.0f;
  engine::Ref<engine::SceneObject> enemy;

  virtual void DestroyRing() = 0;
};

}  // namespace zanshin
