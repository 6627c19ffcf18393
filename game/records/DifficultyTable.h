#pragma once
// The difficulty table every run reads (its values are tuning: difficulty.json), and the
// stored game preferences. All choices live in the preference storage, so the getters
// work on any screen and in any layer; the settings panel (menus/GameMenu) is built on this table and answers the same
// calls.
//
//   GetDifficultyScoreMult()        the stored row's score multiplier (0.5 is assist mode)
//   GetDifficultySpeedMult()        its time scale
//   GetDifficultyStartTime()        its seconds on the clock at the start
//   GetDifficultyEnemySpawnDelay()  its spawn delay range
//   GetDifficultyString()           its label
//   IsTutorialModeEnabled()         the stored tutorial switch; SetTutorialMode(val) stores it
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string>

namespace zanshin {

enum class DifficultyType : int32_t { Null = 0, Easy = 1, Normal = 2, Hard = 3, VeryHard = 4, Harakiri = 5 };
enum class GamePref : int32_t { Null = 0, Difficulty = 1, Blood = 2, Vibration = 3, SlowMo = 4, Tutorial = 5 };

// The storage key of a preference: the member's own name.
const char* GamePrefKey(GamePref pref);

struct DiffData {
  DifficultyType type = DifficultyType::Null;
  // What a row the tuning lacks plays: a plain level.
  float multVal = 1;
  float speedMult = 1;
  int32_t startTime = 60;
  glm::vec2 enemySpawnDelay{2, 2};
  std::string displayStr;
};

struct DifficultyTable {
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
