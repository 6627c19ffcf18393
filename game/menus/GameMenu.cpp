#include "game/menus/GameMenu.h"

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "engine/storage/PrefStorage.h"

namespace zanshin {

std::array<DiffData, 5> GameMenu::diffArray{};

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

void GameMenu::SetupDiffArray() {
  diffArray = {{
      {DifficultyType::Easy, 0.5f, 1.1f, 99, {3.0f, 3.0f}, "Assist Mode (0.5x)"},
      {DifficultyType::Normal, 1.0f, 1.1f, 25, {2.0f, 2.5f}, "Normal (1x)"},
      {DifficultyType::Hard, 1.5f, 1.2f, 20, {1.25f, 1.75f}, "Hard (1.5x)"},
      {DifficultyType::VeryHard, 2.0f, 1.3f, 15, {1.25f, 1.5f}, "Very Hard (2x)"},
      {DifficultyType::Harakiri, 3.0f, 1.5f, 10, {1.25f, 1.5f}, "Harakiri (3x)"},
  }};
}

const DiffData& GameMenu::StoredRow() {
  if (diffArray[0].type == DifficultyType::Null) SetupDiffArray();
  int32_t index = engine::Storage::Prefs().GetInt(GamePrefKey(GamePref::Difficulty), 0);
  if (index < 0 || index >= static_cast<int32_t>(diffArray.size())) index = 0;
  return diffArray[static_cast<size_t>(index)];
}

float GameMenu::GetDifficultyScoreMult() { return StoredRow().multVal; }
float GameMenu::GetDifficultySpeedMult() { return StoredRow().speedMult; }
int32_t GameMenu::GetDifficultyStartTime() { return StoredRow().startTime; }
glm::vec2 GameMenu::GetDifficultyEnemySpawnDelay() { return StoredRow().enemySpawnDelay; }
std::string GameMenu::GetDifficultyString() { return StoredRow().displayStr; }

bool GameMenu::IsTutorialModeEnabled() {
  int32_t v = engine::Storage::Prefs().GetInt(GamePrefKey(GamePref::Tutorial), 1);
  engine::Log::Info("Tutorial mode: " + std::to_string(v));
  return v == 1;
}

void GameMenu::SetTutorialMode(bool val) {
  int32_t stored = val ? 1 : 0;
  engine::Storage::Prefs().SetInt(GamePrefKey(GamePref::Tutorial), stored);
  engine::Log::Info(std::string("SetTutorialMode ") + (val ? "True" : "False") + " -> " + std::to_string(stored));
}

}  // namespace zanshin
