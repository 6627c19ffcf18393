#pragma once
// Tiger Sense: everything that moves (enemies, pickups, the ground and backgrounds),
// the countdown and the spawners run slower by `mult` for the effect's duration.
#include <vector>

#include "engine/core/Ref.h"
#include "game/abilities/Ability.h"

namespace zanshin {

class AnimatedTexture;
class Spawner;
class EnemySpawner;
class GameRun;

class TigerSenseAbility : public Ability {
 public:
  TigerSenseAbility();

  float mult = 2.0f;
  engine::Ref<AnimatedTexture> foreground;
  engine::Ref<Spawner> orbSpawner;
  engine::Ref<GameRun> gameManager;
  // Handed in when the player is composed: the run's enemy spawner and parallax groups.
  engine::Ref<EnemySpawner> enemySpawner;
  std::vector<engine::Ref<engine::SceneObject>> backgrounds;

  void Start() override;
  void Activate() override;
  void Stop() override;
  engine::Routine TigerSense();

 private:
  // Every factor Tiger Sense sets: f on what moves and on the countdown, `spawnerMult`
  // on the spawners' delays; enemies' animations too when `animations` is set.
  void Apply(float f, float spawnerMult, bool animations);
};

}  // namespace zanshin
