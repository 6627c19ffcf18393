#pragma once
// Drives a run on the game screen: the start signal, run start and stop, the death and
// the resurrection, and the hand-over to the run record. Its parts: the run's clock
// (RunClock: the countdown's label and the seconds survived), its score (RunScore: the
// points, the best score, the streak and the kills of each grade), and the run's
// equipment (GameManagerEquipment.cpp: each equipped item is activated when the screen
// loads, and the plates and the teardrop break here when they take their hit).
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/items/Item.h"
#include "game/run/RunClock.h"
#include "game/run/RunEquipment.h"
#include "game/run/RunScore.h"
#include "game/shared/GameRun.h"

namespace engine {
class SceneObject;
class Template;
class Text;
class Image;
class ParticleSystem;
}  // namespace engine

namespace zanshin {

class TimeManager;
class PlayerAnimationManager;
class DestroyByEnemy;
class RingShrink;
class RunHud;
class EnemySpawner;
class Spawner;
class InventoryManager;

class GameManager : public GameRun, public ItemEffects {
 public:
  enum class ScoreMessage : int32_t { AWFUL = 0, OKAY = 1, GOOD = 2, PERFECT = 3, TOO_EARLY = 4, DISGRACEFUL = 5 };
  using EquipmentType = RunEquipment::EquipmentType;

  static inline std::vector<engine::Ref<engine::SceneObject>> backgrounds;

  // ---- the run's parts
  RunClock runClock;
  RunScore runScore;
  RunEquipment equipment;  // the equipment panel and the breaks

  // ---- run state
  bool hasUsedResurrect = false;
  float prevTimeScale = 1.0f;
  bool appPauseFlag = false;
  float cloudSpeed = 1.0f;
  float dustSpeed = 1.0f;

  // ---- found by the code
  engine::Ref<TimeManager> timeManager;
  engine::Ref<RingShrink> ringShrinkSpawner;
  engine::Ref<engine::ParticleSystem> dustParticles;
  engine::Ref<engine::SceneObject> deathObj;

  // ---- editor references (set by the scene)
  const engine::Template* playerTemplate = nullptr;
  engine::Ref<engine::SceneObject> playerSpawnPosition;
  engine::Ref<EnemySpawner> enemySpawner;
  engine::Ref<Spawner> TimeOrbSpawner;
  std::vector<engine::Ref<Spawner>> cloudSpawners;
  // The display the run feeds: score, countdown, pop-ups, streak bar, start prompt.
  engine::Ref<RunHud> hud;
  engine::Ref<engine::SceneObject> pauseButton, deathMenu, tutorialMenu, assistMode, attackButton, sprintButton;
  engine::Ref<engine::SceneObject> equipmentAll;
  engine::Ref<engine::SceneObject> spawnPositions, ringBox;

  // ---- engine entry points
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // ---- run life
  void ResetGame();
  void SetButtons(bool val) override;
  void OnPlayerKilled() override;
  void EndGame();
  void RestartGameTest();
  // Continues the run after a resurrection: a full countdown, the score kept, the
  // streak reset.
  void ResurrectGame();
  // Clears the death's leftovers from the screen while the player rises.
  void DisableUI();
  // True when an equipped plate for this kind of enemy took the hit (it breaks).
  bool UpdateEquipment(EnemyType type) override;
  // The Undying Light's sprint strike: the touching enemy explodes as if struck.
  void UndyingLightDestroyEnemy(engine::SceneObject* enemy) override;
  // True when an equipped Dragon's Teardrop takes a disgrace (it breaks).
  bool DragonTeardropCheck() override;
  // The frozen moment of a breaking item at `position` (world), its icon then emptied.
  engine::Routine BreakEquipment(glm::vec3 position, EquipmentType type);

  // ---- the equipped items' reach (ItemEffects)
  GameRun& Run() override { return *this; }
  void SetIcon(SlotType slot, bool val) override { equipment.SetIcon(slot, val); }
  void RemoveEnemyType(EnemyType type) override;
  void BanKindsOf(const std::string& itemId) override;
  void ShiftSpawnPositions(float dx) override;
  bool PlayerAliveCheck() const override;
  // True while the current player sprints (read by every speed and delay that follows it).
  bool IsPlayerSprinting() const override;
  bool IsPlayerDead() const override;
  static bool IsGameStarted() { return gameStarted; }
  void SlowCloudSpeed() override;
  void ResumeCloudSpeed();
  void SetDustParticle(float val) override;
  float GetDustParticleSpeed() const override { return dustSpeed; }
  void ManipulateTime(float value, float duration) override;

  // ---- score, streak and kill grades
  void StartUpdateScore(int val) override;
  engine::Routine UpdateScore(int val) override;
  void StartUpdateTime(int val) override;
  engine::Routine UpdateTime(int val) override;
  void IncrementStreak() override;
  void ResetStreak() override;
  void IncPerfectKill() override;
  void IncGreatKill() override;
  void IncOkayKill() override;
  void IncAwfulKill() override;
  void IncDisgracefulKill() override { runScore.CountKill(RunScore::Grade::Disgraceful); }
  void TakeStrike(const StrikeOutcome& outcome) override;
  void TakePass(const PassOutcome& outcome) override;
  void EnemyPassed() override;
  void CitizenSaved() override;
  void StopEnemySpawner() override;

  std::string_view StateKey() const override { return "GameManager"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  // The run stop without its notice (EndGame after a death that already gave it).
  void StopRun();
  RunHud& Hud() const;
  // Score awards started and not yet added. The run's score is read only after every
  // one is paid (SettleScore), so leaving the screen or rising again loses none.
  struct PendingAward {
    uint64_t id;
    int val;
    bool shown;      // its pop-up is up and its amount fixed
    int64_t amount;  // once shown
  };
  std::vector<PendingAward> pendingAwards_;
  uint64_t nextAwardId_ = 0;
  uint64_t scorePopUpsEnded_ = 0;  // every award waiting behind a pop-up goes on when it ends
  PendingAward* FindAward(uint64_t id);
  // Adds a paid award's amount and lets it go.
  void PayAward(uint64_t id, int64_t amount);
  // Pays every award still in flight, then keeps the best scores.
  void SettleScore();
  // One more kill of a grade: counted for the results and toward the spawner's tier.
  void CountKill(RunScore::Grade grade);
  void CountDown();
  int32_t CharmScoreMult() const;
  // Each equipped item's run-start effect, once per visit of the game screen.
  void ActivateEquipment();
  // One consumable used up: the inventory loses it and, with the statistics, is
  // stored at once.
  void UseUp(void (InventoryManager::*remove)(), int64_t& statistic);
  bool itemsActivated_ = false;
  // The player's parts the run reads several times a frame: the one found last is
  // taken again while it is live on that player, otherwise the player is searched.
  template <class T>
  T* PlayerPart(engine::SceneObject& p, engine::Ref<T>& found) const;
  mutable engine::Ref<PlayerAnimationManager> playerAnim_;
  mutable engine::Ref<DestroyByEnemy> playerDeath_;
};

}  // namespace zanshin
