// The score store: every report kept with its date, standings as best value and
// rank among the players, names that are only ever data, and a damaged or held
// file that never stops the game.
#include "engine/storage/ScoreStore.h"

#include <chrono>
#include <thread>

#include "StorageTestSupport.h"

namespace {

using engine::ScoreStore;
using storage_test::RawDb;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::Warnings;
using storage_test::WriteBytes;
namespace fs = std::filesystem;

constexpr std::time_t kNow = 1798000000;  // a moment in 2026
constexpr std::time_t kDay = 24 * 60 * 60;

// A store file holding one report: ann's 7 on "Highest Score".
fs::path FileWithAnnsSeven(const TempDir& dir) {
  const fs::path path = dir / "leaderboards.db";
  EXPECT_TRUE(ScoreStore(path).Add("Highest Score", "ann", 7));
  return path;
}

// Takes the file's lock as another process in the middle of a write would hold it.
void HoldExclusively(RawDb& holder) {
  holder.Exec("PRAGMA locking_mode = EXCLUSIVE");
  holder.Exec("BEGIN EXCLUSIVE");
  holder.Exec("UPDATE reports SET value = value");
}

// Many runs' reports: the file keeps each player's best and the last days'
// bests and latest, so it stays small, and the standings are what they would be.
TEST(storage_Scores, ManyRunsKeepOnlyWhatTheBoardsNeed) {
  TempDir dir;
  ScoreStore store(dir / "leaderboards.db");
  // 60 days of play, two players; ann's best of all time is on day 3, her best of
  // the last week a day before the newest report.
  for (int i = 0; i < 400; ++i) {
    const std::time_t when = kNow - 60 * kDay + i * (60 * kDay / 400);
    int64_t value = 100 + (i * 37) % 500;
    if (i == 20) value = 99999;
    if (i == 392) value = 5000;
    ASSERT_TRUE(store.Add("Highest Score", "ann", value, when));
    ASSERT_TRUE(store.Add("Highest Score", "bob", 100 + (i * 13) % 400, when));
  }
  RawDb raw(dir / "leaderboards.db");
  EXPECT_LE(raw.Count("SELECT COUNT(*) FROM reports"), 2 * (1 + ScoreStore::kKeepDays + 1 + ScoreStore::kKeepRecent));
  const std::time_t newest = kNow - 60 * kDay + 399 * (60 * kDay / 400);
  auto all = store.StandingOf("Highest Score", "ann");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->value, 99999);
  auto week = store.StandingOf("Highest Score", "ann", newest - 7 * kDay);
  ASSERT_TRUE(week);
  EXPECT_EQ(week->value, 5000);
  EXPECT_EQ(week->rank, 1);
}

TEST(storage_Scores, StandingsAreEachPlayersBestRankedAmongThePlayers) {
  TempDir dir;
  ScoreStore store(dir / "leaderboards.db");
  struct Report {
    const char* board;
    const char* player;
    int64_t value;
    std::time_t when;
  };
  const Report reports[] = {
      {"Highest Score", "ann", 500, kNow},
      {"Highest Score", "ann", 900, kNow - 10 * kDay},
      {"Highest Score", "bob", 700, kNow},
      {"Highest Score", "cid", 700, kNow - kDay},
      {"Highest Score", "dee", -40, kNow},
      {"Highest Streak", "bob", 3, kNow},
      {"Highest Score", "eve", INT64_MAX, kNow - 30 * kDay},
  };
  for (const Report& r : reports) ASSERT_TRUE(store.Add(r.board, r.player, r.value, r.when));

  struct Case {
    const char* what;
    const char* board;
    const char* player;
    std::optional<std::time_t> since;
    std::optional<ScoreStore::Standing> expected;
  };
  using S = ScoreStore::Standing;
  const Case cases[] = {
      {"the largest best leads", "Highest Score", "eve", std::nullopt, S{INT64_MAX, 1}},
      {"a best counts, not the latest", "Highest Score", "ann", std::nullopt, S{900, 2}},
      {"equal bests share a rank", "Highest Score", "bob", std::nullopt, S{700, 3}},
      {"equal bests share a rank (the other)", "Highest Score", "cid", std::nullopt, S{700, 3}},
      {"the next rank after a tie skips", "Highest Score", "dee", std::nullopt, S{-40, 5}},
      {"the week leaves out older reports", "Highest Score", "ann", kNow - 7 * kDay, S{500, 3}},
      {"the week ranks only the week's players", "Highest Score", "bob", kNow - 7 * kDay, S{700, 1}},
      {"no report in the week", "Highest Score", "eve", kNow - 7 * kDay, std::nullopt},
      {"boards are apart", "Highest Streak", "bob", std::nullopt, S{3, 1}},
      {"a player with no report", "Highest Streak", "ann", std::nullopt, std::nullopt},
      {"a board nobody reported to", "Perfect Kills", "ann", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    auto got = store.StandingOf(c.board, c.player, c.since);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
    if (!got) continue;
    EXPECT_EQ(got->value, c.expected->value) << c.what;
    EXPECT_EQ(got->rank, c.expected->rank) << c.what;
  }

  const auto top = store.Top("Highest Score", 3, kNow - 7 * kDay);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].player, "bob");
  EXPECT_EQ(top[1].player, "cid");
  EXPECT_EQ(top[2].value, 500);

  // Every report is kept, dated, as a plain reader of the file sees it.
  RawDb raw(dir / "leaderboards.db");
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw.Handle(), "SELECT count(*), min(reported) FROM reports", -1, &stmt, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), static_cast<int>(std::size(reports)));
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
               ScoreStore::DateOf(kNow - 30 * kDay).c_str());
  sqlite3_finalize(stmt);
}

TEST(storage_Scores, NamesAreStoredAsTheyAreAndNeverRunAsSql) {
  TempDir dir;
  ScoreStore store(dir / "leaderboards.db");
  const std::string names[] = {"o'neil", "x'); DROP TABLE reports; --", "\"quoted\"", "%_", std::string("nul\0in", 6)};
  int64_t value = 10;
  for (const std::string& name : names) ASSERT_TRUE(store.Add("Highest Score", name, value++)) << name;
  value = 10;
  for (const std::string& name : names) {
    auto got = store.StandingOf("Highest Score", name);
    ASSERT_TRUE(got) << name;
    EXPECT_EQ(got->value, value++) << name;
  }
  // A pattern character matches only itself.
  EXPECT_FALSE(store.StandingOf("Highest Score", "%"));
  EXPECT_EQ(store.Top("Highest Score", 10).size(), std::size(names));
}

TEST(storage_Scores, ADamagedFileIsSetAsideAndTheNextReportStartsAfresh) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& p) { WriteBytes(p, std::string(4096, 'z')); }},
      {"another table of that name",
       [](const fs::path& p) {
         RawDb raw(p);
         raw.Exec("CREATE TABLE reports(board TEXT, score REAL)");
       }},
      {"a folder in its place", [](const fs::path& p) { fs::create_directory(p); }},
      {"a cut-off file",
       [](const fs::path& p) {
         {
           ScoreStore good(p);
           for (int i = 0; i < 200; ++i) good.Add("Highest Score", "p" + std::to_string(i), i);
         }
         std::string bytes = ReadBytes(p);
         WriteBytes(p, bytes.substr(0, bytes.size() / 2));
       }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path path = dir / "leaderboards.db";
    c.make(path);
    Warnings warnings;
    ScoreStore store(path);
    EXPECT_FALSE(store.StandingOf("Highest Score", "p1")) << c.what;
    EXPECT_TRUE(store.Top("Highest Score", 5).empty()) << c.what;
    EXPECT_TRUE(store.Add("Highest Score", "ann", 42)) << c.what;
    auto got = store.StandingOf("Highest Score", "ann");
    ASSERT_TRUE(got) << c.what;
    EXPECT_EQ(got->value, 42) << c.what;
    EXPECT_EQ(got->rank, 1) << c.what;
    EXPECT_EQ(dir.Entries("leaderboards.db.damaged-").size(), 1u) << c.what;
    EXPECT_EQ(warnings.Count("is damaged"), 1) << c.what;
  }
}

TEST(storage_Scores, AFileHeldByAnotherProcessIsLeftAsItIs) {
  TempDir dir;
  const fs::path path = FileWithAnnsSeven(dir);
  Warnings warnings;
  {
    RawDb holder(path);
    HoldExclusively(holder);
    ScoreStore store(path);
    EXPECT_FALSE(store.Add("Highest Score", "bob", 9));
    EXPECT_EQ(warnings.Count("cannot open"), 1);
    holder.Exec("ROLLBACK");
  }
  EXPECT_TRUE(dir.Entries("leaderboards.db.damaged-").empty());
  ScoreStore store(path);
  EXPECT_EQ(store.StandingOf("Highest Score", "ann")->value, 7);
  EXPECT_FALSE(store.StandingOf("Highest Score", "bob"));
}

// Answers leave nothing open on the file: another reader can still fold the journal
// back into it, however many answers the store has given.
TEST(storage_Scores, AnswersHoldNoLockOnTheFile) {
  TempDir dir;
  const fs::path path = dir / "leaderboards.db";
  ScoreStore store(path);
  ASSERT_TRUE(store.Add("Highest Score", "ann", 42));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(store.StandingOf("Highest Score", "ann"));
    EXPECT_EQ(store.Top("Highest Score", 5).size(), 1u);
  }
  RawDb raw(path);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(raw.Handle(), "PRAGMA wal_checkpoint(TRUNCATE)", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 0) << "the checkpoint was blocked";
  sqlite3_finalize(stmt);
}

// The opening handed to a worker: the next Open() waits for it and answers with its
// outcome, and what it found (a damaged file set aside, a file out of reach) is said
// on the caller's thread inside that call, never from the worker.
TEST(storage_Scores, AnOpeningOnAWorkerAnswersTheNextOpenAndSpeaksOnlyThen) {
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    bool opens;
    const char* warning;  // said once, inside Open(); nullptr for none
  };
  const Case cases[] = {
      {"a first launch", [](const fs::path&) {}, true, nullptr},
      {"a garbled file", [](const fs::path& p) { WriteBytes(p, std::string(4096, 'z')); }, true, "is damaged"},
      {"a file in place of its folder", [](const fs::path& p) { WriteBytes(p.parent_path() / "blocked", "x"); }, false,
       "cannot open"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const bool blocked = !c.opens;
    const fs::path path = blocked ? dir / "blocked" / "leaderboards.db" : dir / "leaderboards.db";
    c.make(blocked ? dir / "leaderboards.db" : path);
    Warnings warnings;
    ScoreStore store(path);
    store.OpenInBackground();
    // Time for the worker to finish, so a warning it logged itself would show here.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(warnings.Lines().empty()) << c.what << ": nothing is said before Open()";
    EXPECT_EQ(store.Open(), c.opens) << c.what;
    EXPECT_EQ(store.Open(), c.opens) << c.what << ", asked again";
    if (c.warning) {
      EXPECT_EQ(warnings.Count(c.warning), 1) << c.what;
      EXPECT_EQ(warnings.Lines().size(), 1u) << c.what;
    } else {
      EXPECT_TRUE(warnings.Lines().empty()) << c.what;
    }
    EXPECT_EQ(store.Add("Highest Score", "ann", 42), c.opens) << c.what;
    EXPECT_EQ(store.StandingOf("Highest Score", "ann").has_value(), c.opens) << c.what;
  }
}

// An opening that has to wait for another process's lock: the caller's next use waits
// for it in turn and finds the store working, with nothing set aside.
TEST(storage_Scores, ASlowOpeningOnAWorkerIsWaitedFor) {
  TempDir dir;
  const fs::path path = FileWithAnnsSeven(dir);
  Warnings warnings;
  ScoreStore store(path);
  {
    RawDb holder(path);
    HoldExclusively(holder);
    store.OpenInBackground();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    holder.Exec("ROLLBACK");
  }
  EXPECT_TRUE(store.Add("Highest Score", "bob", 9));
  EXPECT_TRUE(store.Open());
  EXPECT_EQ(store.StandingOf("Highest Score", "ann")->value, 7);
  EXPECT_EQ(store.StandingOf("Highest Score", "bob")->rank, 1);
  EXPECT_TRUE(warnings.Lines().empty());
  EXPECT_TRUE(dir.Entries("leaderboards.db.damaged-").empty());
}

}  // namespace
