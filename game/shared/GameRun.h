#pragma once
// The run as the rest of the game sees it. GameManager (run/) implements it; every
// other subsystem reads and calls the run only through this header, reached with
// Manager<GameRun>() or a reference handed in at composition.
//
// Read:
//   gameStarted                 a run is live (static; GameRun::gameStarted)
//   isStarted                   the start signal was given (tap to start, tutorial end)
//   player                      the current player object
//   timeRemaining               the countdown, seconds
//   numPlayerDeaths             deaths in this run (the start prompt blinks until the first)
//   speedMult                   the difficulty's enemy speed factor
//   sprintMult                  the speed factor while the player sprints
//   grandJewelSprintMult        the sprint factor with the Grand Jewel
//   tigerSenseMult              the slow-down factor of Tiger Sense
//   scoreMult                   the difficulty's score factor
//   is...Available/Equipped     the equipped-item flags
//   timeOfDay                   the sky object (sun, moon, light)
//   IsPlayerSprinting()         the current player sprints
//   IsPlayerDead()              the current player has died
//   PlayerAliveCheck()          there is a player and it is alive
//   isKeyboardAllowed           keyboard controls instead of touch
//   GetDustParticleSpeed()      the floating dust's speed factor
//
// Call:
//   StartRun()                  give the start signal (sets isStarted)
//   StartUpdateScore(points)    award points, counted up on the score label
//   StartUpdateTime(seconds)    award seconds, counted up on the countdown
//   UpdateScore(points)         award points, as a routine the caller runs itself
//   UpdateTime(seconds)         the same as a routine the caller runs itself
//   UpdateTimeRemaining(sec)    add seconds at once, without the label
//   IncrementStreak()           one more kill in the streak
//   ResetStreak()               the streak is broken
//   IncPerfectKill()            a kill of the grade, counted for the results
//   IncGreatKill()
//   IncOkayKill()
//   IncAwfulKill()
//   IncDisgracefulKill()
//   TakeStrike(outcome)         a judged strike: its points and its grade's count
//   TakePass(outcome)           an enemy got past the player: its points and the count
//   EnemyPassed()               an enemy got past the player (dodged)
//   CitizenSaved()              a citizen got past the player
//   StopEnemySpawner()          no more enemies (the player died)
//   OnPlayerKilled()            the player died: the run's death handling
//   SetDustParticle(speed)      the floating dust's speed factor (the sprint raises it)
//   ManipulateTime(value, secs) fade the time scale smoothly (the slow motion)
//   SetButtons(on)              show or hide the on-screen controls (hidden at death)
//   SlowCloudSpeed()            the clouds crawl while the player dies
//   UpdateEquipment(type)       an enemy touched the player: true when a plate took it
//   UndyingLightDestroyEnemy(e) the sprinting Undying Light destroys the touching enemy
//   DragonTeardropCheck()       a citizen was struck: true when the teardrop took the disgrace

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/EnemyType.h"
#include "game/shared/GameStatics.h"
#include "game/shared/PassOutcome.h"
#include "game/shared/StrikeOutcome.h"

namespace engine {
class SceneObject;
}

namespace zanshin {

class GameRun : public engine::Component {
 public:
  static inline bool& gameStarted = GameStatics::gameStarted;

  bool isStarted = false;
  engine::Ref<engine::SceneObject> player;
  float timeRemaining = 0.0f;
  int32_t numPlayerDeaths = 0;
  float tigerSenseMult = 1.0f;
  float speedMult = 1.0f;
  float scoreMult = 1.0f;
  float grandJewelSprintMult = 3.0f;
  float sprintMult = 2.0f;
  bool isDragonTeardropAvailable = false, isSteelPlateAvailable = false, isLapisPlateAvailable = false,
       isRealgarPlateAvailable = false, isRabbitsFootEquipped = false, isHeavenlySwordEquipped = false,
       isUndyingLightEquipped = false, isEightMirrorEquipped = false;
  // The item flag of that name (an item's effect names the flag it sets); nullptr for none.
  bool* Flag(std::string_view name) {
    static constexpr std::pair<std::string_view, bool GameRun::*> kFlags[] = {
        {"isDragonTeardropAvailable", &GameRun::isDragonTeardropAvailable},
        {"isSteelPlateAvailable", &GameRun::isSteelPlateAvailable},
        {"isLapisPlateAvailable", &GameRun::isLapisPlateAvailable},
        {"isRealgarPlateAvailable", &GameRun::isRealgarPlateAvailable},
        {"isRabbitsFootEquipped", &GameRun::isRabbitsFootEquipped},
        {"isHeavenlySwordEquipped", &GameRun::isHeavenlySwordEquipped},
        {"isUndyingLightEquipped", &GameRun::isUndyingLightEquipped},
        {"isEightMirrorEquipped", &GameRun::isEightMirrorEquipped}};
    for (const auto& [n, member] : kFlags)
      if (n == name) return &(this->*member);
    return nullptr;
  }
  engine::Ref<engine::SceneObject> timeOfDay;
  bool isKeyboardAllowed = true;

  virtual bool IsPlayerSprinting() const = 0;
  virtual bool IsPlayerDead() const = 0;
  virtual bool PlayerAliveCheck() const = 0;

  void StartRun() { isStarted = true; }
  virtual void StartUpdateScore(int val) = 0;
  virtual void StartUpdateTime(int val) = 0;
  virtual engine::Routine UpdateScore(int val) = 0;
  virtual engine::Routine UpdateTime(int val) = 0;
  void UpdateTimeRemaining(int val) { timeRemaining += static_cast<float>(val); }
  virtual void IncrementStreak() = 0;
  virtual void ResetStreak() = 0;
  virtual void IncPerfectKill() = 0;
  virtual void IncGreatKill() = 0;
  virtual void IncOkayKill() = 0;
  virtual void IncAwfulKill() = 0;
  virtual void IncDisgracefulKill() = 0;
  virtual void TakeStrike(const StrikeOutcome& outcome) = 0;
  virtual void TakePass(const PassOutcome& outcome) = 0;
  virtual void EnemyPassed() = 0;
  virtual void CitizenSaved() = 0;
  virtual void StopEnemySpawner() = 0;
  virtual void OnPlayerKilled() = 0;
  virtual void SetDustParticle(float val) = 0;
  virtual float GetDustParticleSpeed() const = 0;
  virtual void ManipulateTime(float value, float duration) = 0;
  virtual void SetButtons(bool val) = 0;
  virtual void SlowCloudSpeed() = 0;
  virtual bool UpdateEquipment(EnemyType type) = 0;
  virtual void UndyingLightDestroyEnemy(engine::SceneObject* enemy) = 0;
  virtual bool DragonTeardropCheck() = 0;
};

}  // namespace zanshin
