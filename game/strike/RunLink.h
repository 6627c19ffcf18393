#pragma once
// What the player and the strike need from the run, in one place: whether a run is
// live, its speeds and item flags, and the score, streak and kill calls the grades make.
#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Component;
}  // namespace engine

namespace zanshin {

class EnemySpawner;
class Spawner;
class AnimatedTexture;

namespace run {

bool IsLive();                  // a run is started and not stopped
bool IsPaused();                // the pause menu's switch
bool KeyboardAllowed();         // keyboard instead of touch
float SpeedMult();              // the run's time scale
float SprintMult();             // the sprint factor
float GrandJewelSprintMult();
bool HeavenlySwordEquipped();
bool UndyingLightEquipped();
void SetDustParticle(float speed);
float GetDustParticleSpeed();
engine::SceneObject* Player();  // the current player, or nullptr

// Score and time pop-ups run as routines on `host`, so stopping the host abandons them.
void UpdateScore(engine::Component& host, int points);
void UpdateTime(engine::Component& host, int seconds);
void IncrementStreak();
void ResetStreak();
void IncPerfectKill();
void IncGreatKill();
void IncOkayKill();
void IncAwfulKill();
void IncDisgracefulKill();
// True when a Dragon's Teardrop absorbed a disgrace.
bool DragonTeardropCheck();

// What the slow-motion kill freezes and thaws.
EnemySpawner* Enemies();
Spawner* TimeOrbs();
std::vector<engine::SceneObject*> Backgrounds();
void ManipulateTime(float value, float duration);

}  // namespace run
}  // namespace zanshin
