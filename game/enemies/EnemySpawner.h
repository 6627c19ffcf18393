#pragma once
// Releases the enemies of a run one at a time from just beyond the right edge: which
// comes next (tier lists, fast-runner spacing, jump/charge chain breaking), when
// (difficulty delays, shortened by sprint, lengthened by Tiger Sense), and how the run
// escalates (eight tiers, each left after a number of counted enemies).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/enemies/EnemyType.h"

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
  engine::Ref<engine::SceneObject> mainCam;
  TierList tier1, tier2, tier3, tier4, tier5, tier6, tier6_Hard, tier7, tier8, tier8_Hard;
  int32_t tier1Threshold = 3, tier2Threshold = 3, tier3Threshold = 3, tier4Threshold = 3, tier5Threshold = 3,
          tier6Threshold = 3, tier7Threshold = 3;
  int32_t enemiesTier1 = 0, enemiesTier2 = 0, enemiesTier3 = 0, enemiesTier4 = 0, enemiesTier5 = 0,
          enemiesTier6 = 0, enemiesTier7 = 0;
  engine::Ref<engine::SceneObject> lastEnemy;
  engine::Ref<GameRun> gameManager;
  glm::vec3 position{1.0f, 0.0f, 0.0f};
  float positionOffset = 1.0f;
  float currDelay = 0.0f;
  int32_t dashCount = 0, jumpCount = 0;
  TierList* currentTier = nullptr;
  int currEnemyCounter = 0;  // every enemy counted this visit, all tiers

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
  void RemoveEnemyTypeTier1(EnemyType type);
  void RemoveEnemyTypeTier2(EnemyType type);
  void RemoveEnemyTypeTier3(EnemyType type);
  void RemoveEnemyTypeTier4(EnemyType type);
  void RemoveEnemyTypeTier5(EnemyType type);
  void RemoveEnemyTypeTier6(EnemyType type);
  void RemoveEnemyTypeTier7(EnemyType type);
  void RemoveEnemyTypeTier8(EnemyType type);
  engine::Routine EnemyGenerator();

  // The kind a template's enemy declares (WALK when it has none).
  static EnemyType TypeOf(const engine::Template& tmpl);
  // "tier1" ... "tier8", or "" when the current tier is none of the lists.
  const char* CurrentTierName() const;

  void WriteState(nlohmann::json& out) const override;
  std::string_view StateKey() const override { return "EnemySpawner"; }

 private:
  static void RemoveFrom(TierList& list, EnemyType type);
};

}  // namespace zanshin
