// Play reaches the lifetime statistics: a played run's dodges, saves and orbs land in
// save.db at the pause notice, counted as the trace shows them, and a counter stored at
// the largest value stays there.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <map>
#include <string>

#include "engine/storage/SaveStorage.h"
#include "engine/storage/Storage.h"
#include "game/enemies/DestroyOffscreen.h"
#include "game/enemies/Enemy.h"
#include "support/PlayFixture.h"

namespace zanshin {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

std::map<std::string, int64_t> ReadCounters(const std::filesystem::path& file) {
  std::map<std::string, int64_t> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
      rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int64(st, 1);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

struct PlayStatisticsTest : testing::PlayFixture {
  std::filesystem::path SaveFile() const { return dir.path() / "save.db"; }
  // Enemies of a kind that got past the player (their message shown) but are still on
  // the field: the run ended before they left it, so the statistics have not counted
  // them yet (they count when the enemy fades out past the edge).
  int PassedButOnField(const std::string& prefix) const {
    int n = 0;
    for (const auto& o : engine.objects()) {
      if (!o->activeInHierarchy() || o->name.rfind(prefix, 0) != 0) continue;
      const auto* enemy = o->GetComponent<Enemy>();
      const auto* edge = o->GetComponent<DestroyOffscreen>();
      if (enemy && enemy->messageFlag && edge && !edge->isFadingOut) ++n;
    }
    return n;
  }
  ~PlayStatisticsTest() override {
    StatsData::Init();
    RunData::Init();
  }
};

const char* const kPlayCounters[] = {"timeOrbsCollected", "fatalJumpingEnemiesDodged", "fatalChargingEnemiesDodged",
                                     "fatalAttacksDodged", "innocentsSaved"};

TEST_F(PlayStatisticsTest, APlayedRunsDodgesSavesAndOrbsAreStoredAtThePauseNotice) {
  GameManager* gm = Play(90.0, true);
  ASSERT_NE(gm, nullptr);
  // A dodge or a save is counted when its enemy leaves the field, after its cheer: no
  // more releases, and time for the last of them to walk off before the notice.
  gm->StopEnemySpawner();
  StepSeconds(15.0);
  ASSERT_TRUE(GameManager::gameStarted) << "the run still live, so the field kept moving";
  engine.SendApplicationPause(true);
  const auto rows = ReadCounters(SaveFile());
  ASSERT_FALSE(rows.empty()) << "the pause notice writes save.db";

  const int dodged =
      Count("log", "text", "DODGED!") - PassedButOnField("Assassin_JumpAttack") - PassedButOnField("Assassin_Dash");
  const int saved = Count("log", "text", "SAVED!") - PassedButOnField("Assassin_Citizen");
  const int orbs = Count("sound", "name", "orbPickup");
  ASSERT_GT(dodged, 0);
  ASSERT_GT(saved, 0);
  ASSERT_GT(orbs, 0);
  EXPECT_EQ(rows.at("timeOrbsCollected"), orbs);
  EXPECT_EQ(rows.at("innocentsSaved"), saved);
  EXPECT_EQ(rows.at("fatalJumpingEnemiesDodged") + rows.at("fatalChargingEnemiesDodged"), dodged);
  EXPECT_EQ(rows.at("fatalAttacksDodged"), dodged);
}

TEST_F(PlayStatisticsTest, CountersStoredJustBelowTheLargestValueReachItAndStay) {
  auto batch = engine::Storage::Save().BeginBatch();
  for (const char* key : kPlayCounters) batch.SetLong(key, kMax - 1);
  batch.Commit();
  GameManager* gm = Play(90.0, true);
  ASSERT_NE(gm, nullptr);
  gm->StopEnemySpawner();
  StepSeconds(15.0);
  ASSERT_GT(Count("sound", "name", "orbPickup"), 1) << "enough orbs to pass the top";
  ASSERT_GT(Count("log", "text", "SAVED!"), 0);
  ASSERT_GT(Count("log", "text", "DODGED!"), 0);
  engine.SendApplicationPause(true);
  const auto rows = ReadCounters(SaveFile());
  for (const char* key : {"timeOrbsCollected", "innocentsSaved", "fatalAttacksDodged"})
    EXPECT_EQ(rows.at(key), kMax) << key;
  // Each dodge is of a jumper or of a charger; whichever this run met reached the top,
  // and neither passed it.
  EXPECT_TRUE(rows.at("fatalJumpingEnemiesDodged") == kMax || rows.at("fatalChargingEnemiesDodged") == kMax);
  for (const char* key : kPlayCounters) EXPECT_GE(rows.at(key), kMax - 1) << key;
}

}  // namespace
}  // namespace zanshin
