/*
 * Fills the five difficulty rows from the tuning file and answers questions about the row the
 * player has chosen. The getters go through StoredRow, which fills the table on first need and
 * then reads the stored choice afresh, so a changed preference shows at the next call. The
 * tutorial switch uses the same preference storage but not the table.
 */
#include "game/records/DifficultyTable.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/PrefStorage.h"
#include "engine/storage/Storage.h"
#include "game/util/Assets.h"
#include "game/util/DataFile.h"

namespace zanshin {

// Entries start with type Null, which StoredRow takes to mean that the table is not filled yet.
std::array<DiffData, 5> DifficultyTable::diffArray{};

// These strings are the keys under which choices are stored, so renaming one would lose touch with
// values already saved. Null, or a number outside the enum, gives "Null".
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
  // The rows' order and kinds are the table's shape; their values are tuning
  // (assets/tuning/difficulty.json). A row or value the file lacks or refuses keeps
  // DiffData's own.
  static constexpr std::pair<DifficultyType, const char*> kShape[] = {{DifficultyType::Easy, "Easy"},
                                                                      {DifficultyType::Normal, "Normal"},
                                                                      {DifficultyType::Hard, "Hard"},
                                                                      {DifficultyType::VeryHard, "VeryHard"},
                                                                      {DifficultyType::Harakiri, "Harakiri"}};
  // The loop below indexes kShape by the table's size, so a row added to only one of them must not
  // compile.
  static_assert(std::size(kShape) == std::tuple_size_v<decltype(diffArray)>);
  const nlohmann::json& file = Tuning("difficulty");
  const nlohmann::json* rows = file.contains("rows") && file["rows"].is_array() ? &file["rows"] : nullptr;
  static const nlohmann::json kNone = nlohmann::json::object();
  for (size_t i = 0; i < diffArray.size(); ++i) {
    // Each row starts from the defaults and is copied into the table once complete. Its type comes
    // from kShape, not the file, so row 0 can't stay Null after setup.
    DiffData row;
    row.type = kShape[i].first;
    row.displayStr = kShape[i].second;
    const std::string where = "difficulty.rows[" + std::to_string(i) + "]";
    const DefReader r(rows && i < rows->size() ? (*rows)[i] : kNone, where);
    r.Read("multVal", row.multVal, 0.01, 100);
    r.Read("speedMult", row.speedMult, 0.1, 10);
    r.Read("startTime", row.startTime, 1, 3600);
    r.Read("displayStr", row.displayStr);
    if (const nlohmann::json* d = r.Find("enemySpawnDelay"); d && d->is_array() && d->size() == 2) {
      const float lo = RangedFloat(&(*d)[0], where + ".enemySpawnDelay[0]", row.enemySpawnDelay.x, 0.05, 60);
      const float hi = RangedFloat(&(*d)[1], where + ".enemySpawnDelay[1]", row.enemySpawnDelay.y, 0.05, 60);
      // A pair written the wrong way round is put in order: [3, 1.5] becomes {1.5, 3}.
      row.enemySpawnDelay = {std::min(lo, hi), std::max(lo, hi)};
    } else if (d) {
      // Only a key that is present but malformed warns here; an absent one quietly keeps the
      // default delay.
      engine::Log::Warning("Tuning: " + where + ".enemySpawnDelay needs two numbers, [lower, upper]");
    }
    diffArray[i] = row;
  }
}

// Returns a reference into the static table, so running SetupDiffArray again changes what a holder
// of it sees.
const DiffData& DifficultyTable::StoredRow() {
  if (diffArray[0].type == DifficultyType::Null) SetupDiffArray();
  // -1 (a reset with no choice since) is the assist level, like any bad value.
  int32_t index = engine::Storage::Prefs().GetIntIn(GamePrefKey(GamePref::Difficulty), -1, kTableRows - 1, 0, 0);
  if (index < 0) index = 0;
  // The stored number is a position in the table, not a DifficultyType: 0 selects Easy, whose enum
  // value is 1, and 4 selects Harakiri.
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
  // Stored as 1 or 0 because IsTutorialModeEnabled compares the number with 1.
  int32_t stored = val ? 1 : 0;
  engine::Storage::Prefs().SetInt(GamePrefKey(GamePref::Tutorial), stored);
  engine::Log::Info(std::string("SetTutorialMode ") + (val ? "True" : "False") + " -> " + std::to_string(stored));
}

}  // namespace zanshin
