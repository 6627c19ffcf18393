#pragma once
// Releases the enemies of a run one at a time from just beyond the right edge: which
// comes next (tier lists, fast-runner spacing, jump/charge chain breaking), when
// (difficulty delays, shortened by sprint, lengthened by Tiger Sense), and how the run
// escalates (eight tiers, each left after a number of counted enemies).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shared/EnemyType.h"

namespace engine {
class Template;
}

namespace zanshin {

class GameRun;

class EnemySpawner : public engine::Component {
 public:
  using TierList = std::vector<const engine::Template*>;

  const engine::Template* dashEnemy = nullptr;
  const engine::Template* jumpEnemy = nullptr;
  const engine::Template* jumpEnemyHard = nullptr;
  float startDelay = 3.0f;
  bool isActive = false;
  glm::vec2 delayRange{1.0f, 2.0f};
  float tigerSenseMult = 1.0f;
  engine::Ref<engine::SceneObject> dashThreshold;
  bool startFlag = false;
  // The run's first attackable enemy rushes in to the middle of the field, so play
  // starts at once instead of after a long walk-in (0 speed for none).
  float entryRushSpeed = 0.0f;
  float entryRushUntilX = 0.0f;
  bool entryRushDue = true;
  engine::Ref<engine::SceneObject> mainCam;
  // Tiers 1..8 are tiers[0..7]; the hard levels swap in their own tier 6 and tier 8.
  static constexpr int kTierCount = 8;
  std::array<TierList, kTierCount> tiers;
  TierList tier6_Hard, tier8_Hard;
  // Counted enemies that move the run on from tier i + 1 (the state dump's
  // "tier<N>Threshold" and "enemiesTier<N>"); tier 8 is the last.
  std::array<int32_t, kTierCount - 1> tierThreshold{2, 2, 2, 2, 2, 2, 2};
  std::array<int32_t, kTierCount - 1> enemiesTier{};
  engine::Ref<engine::SceneObject> lastEnemy;
  engine::Ref<GameRun> gameManager;
  glm::vec3 position{1.0f, 0.0f, 0.0f};
  float positionOffset = 42.0f;  // world units beyond the right edge a kind is released at
  // Where the dash line the chargers measure from stands (the scene places the line).
  float dashThresholdX = 134.0f;
  float currDelay = 0.0f;
  int32_t dashCount = 0, jumpCount = 0;
  TierList* currentTier = nullptr;
  int currEnemyCounter = 0;  // every enemy counted this visit, all tiers
  // Kinds an equipped item keeps off the road this visit. They are taken out of every
  // list, the hard ones too, and again on the first frame, so the difficulty's swap of
  // the hard lists (whenever it comes) never brings a banned kind back.
  std::vector<EnemyType> bannedTypes;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void StartEnemyGenerator();
  void Stop();
  void Pause();
  void Resume();
  void ResetSpawner();
  void UpdateEnemyCounter();
  void UpdateDelay();
  void SetCurrentTier(TierList& curr, TierList& next);
  static bool EnemyTypeExists(EnemyType type, const TierList& list);
  void RemoveEnemyType(EnemyType type);
  engine::Routine EnemyGenerator();

  // The kind a template's enemy declares (the first kind when it has none).
  static EnemyType TypeOf(const engine::Template& tmpl);
  // 0..7 for tiers 1..8, or -1 when the current tier is none of the lists.
  int CurrentTierIndex() const;
  // "tier1" ... "tier8", or "" when the current tier is none of the lists.
  const char* CurrentTierName() const;

  void WriteState(nlohmann::json& out) const override;
  std::string_view StateKey() const override { return "EnemySpawner"; }

 private:
  static void RemoveFrom(TierList& list, EnemyType type);
  // From every tier list, the hard ones kept for a harder difficulty included.
  void RemoveEverywhere(EnemyType type);
  void RemoveBannedTypes();
};

}  // namespace zanshin
