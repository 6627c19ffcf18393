// The saved records: keys, types and values as they land in save.db, loading them
// back, defaults and resets, and stored values that are out of range.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <map>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "game/items/InventoryManager.h"
#include "game/records/PlayerData.h"
#include "game/records/RecordSaver.h"
#include "game/records/RunData.h"
#include "game/records/StatsCounters.h"
#include "game/records/StatsData.h"
#include "game/records/StatsManager.h"
#include "game/util/Manager.h"
#include "support/GameFixture.h"

namespace zanshin {
namespace {

// key -> (type, value as text), straight from the file.
using Rows = std::map<std::string, std::pair<std::string, std::string>>;

// Reads through its own read-only connection, so a test sees what has reached the file and not
// what Storage may hold in memory. A missing file cannot be opened read-only and gives an empty
// map, the same result as a file with no rows.
Rows ReadSaveFile(const std::filesystem::path& file) {
  Rows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when the open fails, so it is closed here too; closing a
    // null handle does nothing.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* st = nullptr;
  // The cast turns longs, ints and bools into text, so one map type holds every row and a test
  // compares type and value as strings.
  sqlite3_prepare_v2(db, "SELECT key, type, CAST(value AS TEXT) FROM kv", -1, &st, nullptr);
  // A failed prepare, for example with no kv table, leaves st null: the loop is skipped and
  // finalizing null is harmless.
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    // SQLite's text pointer is good only until the next step or finalize, so it is copied into a
    // string at once. A NULL column becomes an empty string, because building a std::string from
    // null is undefined.
    auto text = [st](int col) {
      const unsigned char* t = sqlite3_column_text(st, col);
      return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    rows[text(0)] = {text(1), text(2)};
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

// The order matters as well as the names: it must match StatsData::Fields(), and the load test
// derives its expected values from the position. A new statistic needs its key here at the same
// place, and the row counts of 29 in the tests raised.
const char* const kStatsKeys[] = {"highestScore",
                                  "highestScoreNoResurrection",
                                  "highestStreak",
                                  "longestTimeSurvived",
                                  "totalRuns",
                                  "timeOrbsCollected",
                                  "coinsEarned",
                                  "perfectKills",
                                  "greatKills",
                                  "okayKills",
                                  "awfulKills",
                                  "disgracefulKills",
                                  "attackMisses",
                                  "fatalAttacksDodged",
                                  "resurrections",
                                  "deaths",
                                  "steelPlatesBroken",
                                  "lapisPlatesBroken",
                                  "realgarPlatesBroken",
                                  "dragonTeardropsUsed",
                                  "statuesUsed",
                                  "totalEnemiesKilled",
                                  "spinningEnemiesKilled",
                                  "walkingEnemiesKilled",
                                  "dualStrikingEnemiesKilled",
                                  "runningEnemiesKilled",
                                  "fatalJumpingEnemiesDodged",
                                  "fatalChargingEnemiesDodged",
                                  "innocentsSaved"};

class RecordsTest : public testing::GameFixture {
 protected:
  std::filesystem::path SaveFile() const { return dir.path() / "save.db"; }
  // StatsData::Instance() is shared by the whole process, so counters left by one test would leak
  // into the next without this reset.
  void TearDown() override {
    StatsData::Init();
    RunData::Init();
  }
};

// Sets only some fields and leaves the others at their defaults, to show that untouched counters
// get a row as well: deaths is stored as "0".
TEST_F(RecordsTest, StatisticsAreStoredUnderTheirFieldNamesAsLongs) {
  StatsData s;
  s.highestScore = 1;
  s.highestScoreNoResurrection = 2;
  s.coinsEarned = 7;
  s.lapisPlatesBroken = 18;
  s.statuesUsed = 21;
  // The largest value would come back changed if it passed through a 32-bit integer or a double on
  // its way to the file.
  s.innocentsSaved = std::numeric_limits<int64_t>::max();
  s.Save();
  const Rows rows = ReadSaveFile(SaveFile());
  // With the count fixed at 29 and each listed key found below, an extra or misspelled key in the
  // file fails the test too.
  ASSERT_EQ(rows.size(), 29u);
  for (const char* k : kStatsKeys) {
    ASSERT_TRUE(rows.count(k)) << k;
    EXPECT_EQ(rows.at(k).first, "int64") << k;
  }
  EXPECT_EQ(rows.at("highestScore").second, "1");
  EXPECT_EQ(rows.at("highestScoreNoResurrection").second, "2");
  EXPECT_EQ(rows.at("coinsEarned").second, "7");
  EXPECT_EQ(rows.at("lapisPlatesBroken").second, "18");
  EXPECT_EQ(rows.at("statuesUsed").second, "21");
  EXPECT_EQ(rows.at("innocentsSaved").second, "9223372036854775807");
  EXPECT_EQ(rows.at("deaths").second, "0");

  // The declared order is the save and load order.
  ASSERT_EQ(StatsData::Fields().size(), std::size(kStatsKeys));
  for (size_t i = 0; i < std::size(kStatsKeys); ++i) EXPECT_STREQ(StatsData::Fields()[i].key, kStatsKeys[i]);
}

TEST_F(RecordsTest, StatisticsLoadBackFieldByFieldAndNegativesReadAsZero) {
  auto& store = engine::Storage::Save();
  int64_t v = 100;
  // Each key gets 100 plus its position, so two swapped fields cannot go unnoticed:
  // longestTimeSurvived is at position 3 and reads 103, fatalAttacksDodged at 13 reads 113, and
  // innocentsSaved at 28 reads 128.
  for (const char* k : kStatsKeys) store.SetLong(k, v++);
  // Replaces the 115 that the loop stored for deaths.
  store.SetLong("deaths", -5);
  StatsData s;
  s.Load();
  EXPECT_EQ(s.highestScore, 100);
  EXPECT_EQ(s.highestScoreNoResurrection, 101);
  EXPECT_EQ(s.longestTimeSurvived, 103);
  EXPECT_EQ(s.fatalAttacksDodged, 113);
  EXPECT_EQ(s.deaths, 0) << "a counter cannot be negative";
  EXPECT_EQ(s.innocentsSaved, 128);
  s.ResetStats();
  for (const auto& f : StatsData::Fields()) EXPECT_EQ(s.*f.member, 0) << f.key;
}

TEST_F(RecordsTest, ThePlayerRecordRoundTripsWithItsKeysAndTypes) {
  PlayerData p;
  // Above the 32-bit range, so a wallet narrowed to an int would not survive the round trip.
  p.wallet = 5'000'000'000LL;
  p.consumables = {1, 2, 3, 4, 5};
  p.charms = {0, 4, 2, 1};
  p.specials = {true, false, false, true, false, false, true};
  p.legendaries = {false, true, false, false};
  p.consumablesEquipped = {true, false, true, false, false};
  p.charmEquipped = 1;
  p.specialEquipped = 6;
  p.legendaryEquipped = -1;
  p.Save();

  const Rows rows = ReadSaveFile(SaveFile());
  // 1 + 25 + 3 = 29. That the statistics also have 29 keys is a coincidence; the two counts change
  // separately.
  EXPECT_EQ(rows.size(), 29u) << "wallet, 5 + 4 + 7 + 4 + 5 array keys, three indices";
  EXPECT_EQ(rows.at("wallet"), std::make_pair(std::string("int64"), std::string("5000000000")));
  EXPECT_EQ(rows.at("consumables_1"), std::make_pair(std::string("int32"), std::string("2")));
  EXPECT_EQ(rows.at("charms_3").first, "int32");
  EXPECT_EQ(rows.at("specials_6").first, "bool");
  EXPECT_EQ(rows.at("legendaries_0").first, "bool");
  EXPECT_EQ(rows.at("consumablesEquipped_4").first, "bool");
  EXPECT_EQ(rows.at("specialEquipped"), std::make_pair(std::string("int32"), std::string("6")));
  // The key suffix is the zero-based index, so five consumables end at consumables_4.
  EXPECT_EQ(rows.count("consumables_5"), 0u);

  PlayerData q;
  q.Load();
  EXPECT_EQ(q.wallet, p.wallet);
  EXPECT_EQ(q.consumables, p.consumables);
  EXPECT_EQ(q.charms, p.charms);
  EXPECT_EQ(q.specials, p.specials);
  EXPECT_EQ(q.legendaries, p.legendaries);
  EXPECT_EQ(q.consumablesEquipped, p.consumablesEquipped);
  EXPECT_EQ(q.charmEquipped, 1);
  EXPECT_EQ(q.specialEquipped, 6);
  EXPECT_EQ(q.legendaryEquipped, -1);

  // After a reset and a save every stored value is the default again.
  q.ResetData();
  // The defaults have to be written out like any other value; if the save skipped them, the old
  // wallet of 5000000000 would still be in the file.
  q.Save();
  PlayerData r;
  // A value that is in neither the file nor the defaults, so the 0 below can only come from Load
  // overwriting it.
  r.wallet = 9;
  r.Load();
  EXPECT_EQ(r.wallet, 0);
  EXPECT_EQ(r.consumables, std::vector<int32_t>(5, 0));
  EXPECT_EQ(r.charms, std::vector<int32_t>(4, 0));
  EXPECT_EQ(r.specials, std::vector<bool>(7, false));
  EXPECT_EQ(r.charmEquipped, -1);
  EXPECT_EQ(r.specialEquipped, -1);
  EXPECT_EQ(r.legendaryEquipped, -1);
}

TEST_F(RecordsTest, StoredPlayerValuesOutOfRangeAreKeptInRange) {
  // Stores a complete default record first, so the bad values below are the only unusual thing
  // that Load meets.
  PlayerData().Save();
  auto& store = engine::Storage::Save();
  store.SetLong("wallet", -40);
  store.SetInt("consumables_2", -3);
  // Charm levels are clamped at both ends: 9 comes back as kMaxCharmLevel, and the -1 of the next
  // charm as 0.
  store.SetInt("charms_0", 9);
  store.SetInt("charms_1", -1);
  store.SetInt("charmEquipped", 4);          // four charms: 0 to 3
  store.SetInt("specialEquipped", -7);       // any negative: empty
  store.SetInt("legendaryEquipped", 3);      // the last legendary, in range
  store.SetString("consumables_0", "many");  // wrong type
  PlayerData p;
  p.Load();
  EXPECT_EQ(p.wallet, 0);
  EXPECT_EQ(p.consumables[2], 0);
  EXPECT_EQ(p.consumables[0], 0);
  EXPECT_EQ(p.charms[0], PlayerData::kMaxCharmLevel);
  EXPECT_EQ(p.charms[1], 0);
  // An equipped index past the end empties the slot. Clamping it like a level would turn 4 into 3
  // and equip a charm that was not chosen.
  EXPECT_EQ(p.charmEquipped, -1);
  EXPECT_EQ(p.specialEquipped, -1);
  EXPECT_EQ(p.legendaryEquipped, 3);
}

// For the equipped indices 0 is a real item, so a missing key has to read as -1 and not as the
// zero that suits a missing count.
TEST_F(RecordsTest, AMissingEquippedKeyLeavesTheSlotEmpty) {
  engine::Storage::Save().SetLong("wallet", 12);
  PlayerData p;
  p.Load();
  EXPECT_EQ(p.wallet, 12);
  EXPECT_EQ(p.charmEquipped, -1) << "index 0 would equip the first charm";
  EXPECT_EQ(p.specialEquipped, -1);
  EXPECT_EQ(p.legendaryEquipped, -1);
}

TEST_F(RecordsTest, TheRunRecordResetsAndShowsOnlyTheFirstAppliedCharm) {
  RunData run;
  run.score = 10;
  run.bestScoreNoResurrect = 3;
  run.isNewHighScore = true;
  run.coinsEarned = 9;
  run.isEquipButtonPressed = true;
  run.coinMult = 2;
  run.scoreMult = 3;
  run.hoteiVal = 4;
  run.sevenLuckyVal = 5;

  // Writes each badge call down as its name and value, so one string comparison checks both which
  // badge was set and what it shows, and the number of calls reveals a second badge.
  struct Recorder : CharmBadges {
    std::vector<std::string> calls;
    void SetCoinMult(int32_t v) override { calls.push_back("coinMult " + std::to_string(v)); }
    void SetCoinDiv(int32_t v) override { calls.push_back("coinDiv " + std::to_string(v)); }
    void SetHoteiText(int32_t v) override { calls.push_back("hotei " + std::to_string(v)); }
    void SetSevenLuckyGodsText(int32_t v) override { calls.push_back("sevenLucky " + std::to_string(v)); }
  };
  struct Case {
    bool maneki, komainu, hotei, seven;
    const char* expected;
  };
  // The order of precedence is maneki, komainu, hotei, seven. In the third row komainu and hotei
  // are both on, and only the komainu badge may be set.
  const Case cases[] = {{false, false, false, false, ""},
                        {true, true, true, true, "coinMult 2"},
                        {false, true, true, false, "coinDiv 3"},
                        {false, false, true, true, "hotei 4"},
                        {false, false, false, true, "sevenLucky 5"}};
  for (const Case& c : cases) {
    run.isManekiNekoCharmUsed = c.maneki;
    run.isKomainuCharmUsed = c.komainu;
    run.isHoteiCharmUsed = c.hotei;
    run.isSevenLuckyCharmUsed = c.seven;
    // A fresh recorder for each case, or the calls of earlier cases would add up and break the
    // count of one.
    Recorder r;
    run.SetCharmUI(r);
    if (*c.expected) {
      ASSERT_EQ(r.calls.size(), 1u) << c.expected;
      EXPECT_EQ(r.calls[0], c.expected);
    } else {
      EXPECT_TRUE(r.calls.empty()) << "no charm, no call";
    }
  }

  // The last case left only the seven-lucky flag on, so this one is raised again to give the reset
  // something to clear.
  run.isHoteiCharmUsed = true;
  run.ResetCharmData();
  EXPECT_EQ(run.score, 10) << "the charm part only";
  EXPECT_FALSE(run.isHoteiCharmUsed);
  // A multiplier's neutral value is 1, whereas the plain charm values go back to 0.
  EXPECT_EQ(run.coinMult, 1);
  EXPECT_EQ(run.hoteiVal, 0);
  run.ResetData();
  EXPECT_EQ(run.score, 0);
  EXPECT_EQ(run.bestScoreNoResurrect, 0);
  EXPECT_FALSE(run.isNewHighScore);
  EXPECT_FALSE(run.isEquipButtonPressed);
  EXPECT_EQ(run.coinsEarned, 0);
  EXPECT_EQ(run.scoreMult, 1);
}

TEST_F(RecordsTest, StatsManagerReadsNothingOnAFreshInstallAndSavesAtEveryNotice) {
  std::vector<std::string> warnings;
  // The listener holds a reference to the local vector, so it must be removed before the test
  // returns; a later warning would otherwise write to a dead object.
  int token = engine::Log::AddListener([&warnings](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
  });
  auto* manager = engine.CreateObject("StatsManager")->AddComponent<StatsManager>();
  EXPECT_EQ(Manager<StatsManager>(), manager);
  EXPECT_EQ(manager->data, StatsData::Instance());
  EXPECT_TRUE(manager->gameObject().surviveSceneLoads());
  Step(3);
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "nothing is written before a notice";
  // The streamed message is evaluated only when the check fails, which means the list is not empty
  // and front() is valid.
  EXPECT_TRUE(warnings.empty()) << "no key is read without a save file: " << warnings.front();
  engine::Log::RemoveListener(token);

  struct Notice {
    const char* what;
    void (*send)(engine::Engine&);
  };
  const Notice notices[] = {{"pause", [](engine::Engine& e) { e.SendApplicationPause(true); }},
                            {"resume", [](engine::Engine& e) { e.SendApplicationPause(false); }},
                            {"quit", [](engine::Engine& e) { e.SendApplicationQuit(); }}};
  int64_t runs = 0;
  for (const Notice& n : notices) {
    SCOPED_TRACE(n.what);
    // The count goes 1, 2, 3, so each notice has to write by itself: a row left by the notice
    // before would show the lower number.
    StatsData::Instance()->totalRuns = ++runs;
    n.send(engine);
    const Rows rows = ReadSaveFile(SaveFile());
    EXPECT_EQ(rows.size(), 29u);
    EXPECT_EQ(rows.at("totalRuns").second, std::to_string(runs));
  }

  // A second manager stays inert: it does not register, load or save.
  StatsData::Instance()->deaths = 77;
  // The 77 exists only in memory, while the file holds 0 from the last notice; a second load would
  // therefore show up as 0.
  auto* second = engine.CreateObject("StatsManager2")->AddComponent<StatsManager>();
  EXPECT_EQ(Manager<StatsManager>(), manager);
  EXPECT_EQ(StatsData::Instance()->deaths, 77) << "no second load";
  EXPECT_NE(second, nullptr);
}

TEST_F(RecordsTest, StatsManagerLoadsTheSaveWhenItIsCreated) {
  StatsData stored;
  stored.highestScore = 4321;
  stored.longestTimeSurvived = 59;
  stored.Save();
  // Clears the shared record, so the values checked below can only have come from the file when
  // the manager was created.
  StatsData::Init();
  engine.CreateObject("StatsManager")->AddComponent<StatsManager>();
  EXPECT_EQ(StatsData::Instance()->highestScore, 4321);
  EXPECT_EQ(StatsData::Instance()->longestTimeSurvived, 59);
}

// Another process's exclusive hold on save.db while it lives.
class SaveHolder {
 public:
  // The kv table must already exist and the game's own Storage must be closed, so that its next
  // access has to open the file and meets the lock. BEGIN EXCLUSIVE alone would still let readers
  // in under write-ahead logging; the exclusive locking mode shuts them out there too. The update
  // sets a value to itself and succeeds even when no deaths row exists, as in a save with only a
  // player record.
  explicit SaveHolder(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    for (const char* sql :
         {"PRAGMA locking_mode = EXCLUSIVE", "BEGIN EXCLUSIVE", "UPDATE kv SET value = value WHERE key = 'deaths'"}) {
      // A fatal ASSERT cannot be used in a constructor, so a failed statement is reported and the
      // test goes on.
      EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
  }
  // The hold ends with the block that declares the holder, and the rollback leaves the stored rows
  // as they were.
  ~SaveHolder() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(RecordsTest, AStoreHeldAtStartIsNeverSavedOverAndKeepsWhatPlayEarned) {
  StatsData stored;
  int64_t v = 100;
  // Distinct values by field order: highestScore is 100, highestStreak 102 and deaths 115.
  for (const StatsData::Field& f : StatsData::Fields()) stored.*f.member = v++;
  ASSERT_TRUE(stored.Save());
  StatsData::Init();
  // Drops the open connection, so the manager has to open the file anew while it is held.
  engine::Storage::Close();
  const Rows before = ReadSaveFile(SaveFile());
  ASSERT_EQ(before.size(), 29u);

  std::vector<std::string> warnings;
  int token = engine::Log::AddListener([&warnings](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
  });
  StatsManager* manager = nullptr;
  {
    SaveHolder holder(SaveFile());
    manager = engine.CreateObject("StatsManager")->AddComponent<StatsManager>();
    EXPECT_FALSE(manager->recordAvailable());
    // Play goes on: a death and a better score, then the app goes to the background.
    StatsCounters::IncDeaths();
    StatsData::Instance()->highestScore = 50;     // below the stored best
    StatsData::Instance()->highestStreak = 9999;  // above it
    // Both notices try to save and both must leave the file alone, yet together they may produce
    // only one StatsManager warning.
    engine.SendApplicationPause(true);
    engine.SendApplicationPause(false);
  }
  // Compared only after the holder is gone, because this reader would be locked out as well and
  // return no rows.
  EXPECT_EQ(ReadSaveFile(SaveFile()), before) << "nothing was written over the unread record";
  int said = 0;
  // Counts only lines that name StatsManager; other code may log its own warnings about the held
  // file.
  for (const std::string& w : warnings) said += w.find("StatsManager") != std::string::npos;
  EXPECT_EQ(said, 1) << "the unavailable record is reported once";
  engine::Log::RemoveListener(token);

  // Released: the next save adds what play counted to the record as stored.
  StatsCounters::IncDeaths();
  // The record can be read now, so this notice merges before it writes. Deaths are 115 stored,
  // plus one counted during the hold and one after it: 117. The best score stays 100, since 50 is
  // lower, and the streak becomes 9999.
  engine.SendApplicationPause(true);
  const Rows after = ReadSaveFile(SaveFile());
  ASSERT_EQ(after.size(), 29u);
  for (const StatsData::Field& f : StatsData::Fields()) {
    const int64_t was = stored.*f.member;
    int64_t want = was;
    if (std::string(f.key) == "deaths") want = was + 2;
    if (std::string(f.key) == "highestStreak") want = 9999;
    EXPECT_EQ(after.at(f.key).second, std::to_string(want)) << f.key;
  }
}

TEST_F(RecordsTest, MergingAddsCountersAndKeepsTheBetterBests) {
  StatsData stored;
  stored.highestScore = 500;
  stored.longestTimeSurvived = 10;
  // Adding the 5 earned deaths to this would overflow a signed 64-bit integer, which is undefined
  // behaviour, so the merge has to stop at the limit before it adds.
  stored.deaths = std::numeric_limits<int64_t>::max() - 1;
  stored.totalRuns = 4;
  StatsData earned;
  earned.highestScore = 300;
  earned.longestTimeSurvived = 20;
  earned.deaths = 5;
  earned.totalRuns = 2;
  // Counters are summed, 4 + 2 = 6 runs, while bests take the larger side: 500 over 300 for the
  // score and 20 over 10 for the time.
  stored = RecordSaver::Merged(stored, StatsData(), earned);
  EXPECT_EQ(stored.highestScore, 500);
  EXPECT_EQ(stored.longestTimeSurvived, 20);
  EXPECT_EQ(stored.deaths, std::numeric_limits<int64_t>::max()) << "stops at the largest value";
  EXPECT_EQ(stored.totalRuns, 6);
}

}  // namespace
}  // namespace zanshin

namespace zanshin {
namespace {

// The player's coins and items, like the statistics: a record held by another process
// at start is never written over, and what play earned meanwhile joins it once it can
// be read.
TEST_F(RecordsTest, AnInventoryHeldAtStartIsNeverSavedOverAndKeepsWhatPlayEarned) {
  PlayerData stored;
  stored.wallet = 5000;
  stored.consumables[1] = 3;
  stored.Save();
  engine::Storage::Close();
  const Rows before = ReadSaveFile(SaveFile());

  InventoryManager* inventory = nullptr;
  {
    SaveHolder holder(SaveFile());
    inventory = engine.CreateObject("InventoryManager")->AddComponent<InventoryManager>();
    EXPECT_EQ(inventory->wallet, 0) << "nothing could be read";
    // Added to a wallet that reads 0 only because the file was held, so the 90 has to be treated
    // as an amount earned and not as the new balance.
    inventory->AddToWallet(90);  // a run's reward
    engine.SendApplicationPause(true);
  }
  EXPECT_EQ(ReadSaveFile(SaveFile()), before) << "nothing was written over the unread record";
  // The first notice after the release: it reads the stored 5000, adds the 90 and writes 5090. The
  // consumables gained nothing meanwhile and keep their 3.
  engine.SendApplicationPause(true);
  PlayerData after;
  ASSERT_TRUE(after.Load());
  EXPECT_EQ(after.wallet, 5090) << "the stored coins and the reward";
  EXPECT_EQ(after.consumables[1], 3);
  // The live inventory must take over the merged amount as well, or it would go on showing and
  // spending from 90.
  EXPECT_EQ(inventory->wallet, 5090);
}

}  // namespace
}  // namespace zanshin

namespace zanshin {
namespace {

// A save from before the player had a record holds statistics only: the player record
// reads as empty, with no warning for each of its keys.
TEST_F(RecordsTest, ASaveWithoutAPlayerRecordReadsAsAnEmptyOneQuietly) {
  StatsData stats;
  stats.deaths = 7;
  ASSERT_TRUE(stats.Save());
  int warnings = 0;
  // Counts warnings from any source, adding 1 for a warning and 0 for any other level.
  int token = engine::Log::AddListener([&warnings](engine::LogLevel level, std::string_view) {
    warnings += level == engine::LogLevel::Warning;
  });
  PlayerData player;
  // Planted so that the 0 below proves Load replaces old contents even when the file has no player
  // keys.
  player.wallet = 123;
  // An absent record counts as read. A false here would mean unavailable, the state in which the
  // managers hold back their saves.
  EXPECT_TRUE(player.Load());
  engine::Log::RemoveListener(token);
  EXPECT_EQ(player.wallet, 0);
  EXPECT_EQ(player.charmEquipped, -1);
  EXPECT_EQ(warnings, 0);
}

}  // namespace
}  // namespace zanshin

namespace zanshin {
namespace {

// A run's coins whose save failed (the file held by another process), then a purchase
// once it is free: the purchase's save carries the grant and the statistics with it,
// so the stored coins plus what was bought are what was earned.
TEST_F(RecordsTest, AGrantThatCouldNotBeSavedGoesWithTheNextPurchase) {
  auto* inventory = engine.CreateObject("InventoryManager")->AddComponent<InventoryManager>();
  engine.CreateObject("StatsManager")->AddComponent<StatsManager>();
  // SaveHolder updates the kv table, which is there only after something has been saved.
  ASSERT_TRUE(RecordSaver::SaveNow());  // a first save: the file exists
  engine::Storage::Close();
  {
    SaveHolder holder(SaveFile());
    inventory->AddToWallet(1000);  // the results screen's grant
    StatsData::Instance()->coinsEarned += 1000;
    StatsData::Instance()->totalRuns += 1;
    // The failed save must leave the 1000 coins and both counters pending in memory, since nothing
    // else keeps them.
    EXPECT_FALSE(RecordSaver::SaveNow()) << "the file is held";
  }
  Consumable& steel = *inventory->consumables[1];
  // No pause notice or SaveNow follows, so whatever the file holds afterwards was written by the
  // purchase itself.
  ASSERT_TRUE(inventory->PurchaseItem(steel, 1));
  const Rows stored = ReadSaveFile(SaveFile());
  const int64_t wallet = std::stoll(stored.at("wallet").second);
  const int64_t held = std::stoll(stored.at("consumables_1").second);
  EXPECT_EQ(held, 1);
  // Written in terms of the item's own cost, so a price change does not break the test as long as
  // 1000 coins still cover one.
  EXPECT_EQ(wallet + held * steel.cost, 1000) << "wallet + owned = earned";
  EXPECT_EQ(stored.at("coinsEarned").second, "1000");
  EXPECT_EQ(stored.at("totalRuns").second, "1");
}

}  // namespace
}  // namespace zanshin

namespace zanshin {
namespace {

// A bit flip that renames a counter's key is noticed: the counter reads as 0 with one
// line naming it, not silently.
TEST_F(RecordsTest, ARenamedCounterKeyIsSaidInOneLine) {
  StatsData stored;
  stored.deaths = 12;
  stored.totalRuns = 3;
  ASSERT_TRUE(stored.Save());
  engine::Storage::Close();
  {
    // Edits the row behind Storage's back; it was closed above, so the next Load opens the file
    // again and sees the renamed key.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(SaveFile().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "UPDATE kv SET key = 'deathr' WHERE key = 'deaths'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  std::vector<std::string> warnings;
  int token = engine::Log::AddListener([&warnings](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
  });
  StatsData read;
  // One lost key does not make the whole record unreadable: Load still succeeds, and totalRuns
  // keeps its 3.
  ASSERT_TRUE(read.Load());
  engine::Log::RemoveListener(token);
  EXPECT_EQ(read.deaths, 0);
  EXPECT_EQ(read.totalRuns, 3);
  // A record that is partly there warns about its missing key, unlike the wholly absent player
  // record above, which stays quiet. Being fatal, this check also guards the warnings[0] that
  // follows.
  ASSERT_EQ(warnings.size(), 1u);
  // The quotes are part of the search, so the line has to name exactly the key that was expected,
  // not the renamed one.
  EXPECT_NE(warnings[0].find("\"deaths\""), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace zanshin
