#pragma once
// The settings panel and the fixed difficulty table every run reads.
#include <glm/vec2.hpp>

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace zanshin {

enum class DifficultyType : int32_t { Null = 0, Easy = 1, Normal = 2, Hard = 3, VeryHard = 4, Harakiri = 5 };
enum class GamePref : int32_t { Null = 0, Difficulty = 1, Blood = 2, Vibration = 3, SlowMo = 4, Tutorial = 5 };

// The storage key of a preference: the member's own name.
const char* GamePrefKey(GamePref pref);

struct DiffData {
  DifficultyType type = DifficultyType::Null;
  float multVal = 0;
  float speedMult = 0;
  int32_t startTime = 0;
  glm::vec2 enemySpawnDelay{0};
  std::string displayStr;
};

class GameMenu : public engine::Component {
 public:
  static inline GameMenu* instance = nullptr;
  static std::array<DiffData, 5> diffArray;

  static void SetupDiffArray();
  static float GetDifficultyScoreMult();
  static float GetDifficultySpeedMult();
  static int32_t GetDifficultyStartTime();
  static glm::vec2 GetDifficultyEnemySpawnDelay();
  static std::string GetDifficultyString();
  static bool IsTutorialModeEnabled();
  static void SetTutorialMode(bool val);

  // The stored row; anything outside the table reads as row 0.
  static const DiffData& StoredRow();
};

}  // namespace zanshin
