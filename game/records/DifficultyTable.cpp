#include "game/records/DifficultyTable.h"

#include "engine/core/Log.h"
#include "engine/storage/PrefStorage.h"
#include "engine/storage/Storage.h"

namespace zanshin {

std::array<DiffData, 5> DifficultyTable::diffArray{};

const char* GamePrefKey(GamePref pref) {
  switch (pref) {
    case GamePref::Difficulty: return "Difficulty";
    case GamePref::Blood: return "Blood";
    case GamePref::Vibration: return "Vibration";
    case GamePref::SlowMo: return "SlowMo";
    case GamePref::Tutorial: return "Tutorial";
    case GamePref::Null: break;
  }
  return "Null";
}

namespace {
constexpr int32_t kTableRows = static_cast<int32_t>(std::tuple_size_v<decltype(DifficultyTable::diffArray)>);
}  // namespace

void DifficultyTable::SetupDiffArray() {
  diffArray = {{
      {DifficultyType::Easy, 0.5f, 1.1f, 99, {3.0f, 3.0f}, "Assist Mode (0.5x)"},
      {DifficultyType::Normal, 1.0f, 1.1f, 25, {2.0f, 2.5f}, "Normal (1x)"},
      {DifficultyType::Hard, 1.5f, 1.2f, 20, {1.25f, 1.75f}, "Hard (1.5x)"},
      {DifficultyType::VeryHard, 2.0f, 1.3f, 15, {1.25f, 1.5f}, "Very Hard (2x)"},
      {DifficultyType::Harakiri, 3.0f, 1.5f, 10, {1.25f, 1.5f}, "Harakiri (3x)"},
  }};
}

const DiffData& DifficultyTable::StoredRow() {
  if (diffArray[0].type == DifficultyType::Null) SetupDiffArray();
  // -1 (a reset with no choice since) is the assist level, like any bad value.
  int32_t index = engine::Storage::Prefs().GetIntIn(GamePrefKey(GamePref::Difficulty), -1, kTableRows - 1, 0, 0);
  if (index < 0) index = 0;
  return diffArray[static_cast<size_t>(index)];
}

float DifficultyTable::GetDifficultyScoreMult() { return StoredRow().multVal; }
float DifficultyTable::GetDifficultySpeedMult() { return StoredRow().speedMult; }
int32_t DifficultyTable::GetDifficultyStartTime() { return StoredRow().startTime; }
glm::vec2 DifficultyTable::GetDifficultyEnemySpawnDelay() { return StoredRow().enemySpawnDelay; }
std::string DifficultyTable::GetDifficultyString() { return StoredRow().displayStr; }

bool DifficultyTable::IsTutorialModeEnabled() {
  int32_t v = engine::Storage::Prefs().GetIntIn(GamePrefKey(GamePref::Tutorial), 0, 1, 1, 0);
  engine::Log::Info("Tutorial mode: " + std::to_string(v));
  return v == 1;
}

void DifficultyTable::SetTutorialMode(bool val) {
  int32_t stored = val ? 1 : 0;
  engine::Storage::Prefs().SetInt(GamePrefKey(GamePref::Tutorial), stored);
  engine::Log::Info(std::string("SetTutorialMode ") + (val ? "True" : "False") + " -> " + std::to_string(stored));
}

}  // namespace zanshin
