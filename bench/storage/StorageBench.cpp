// Saving and loading a record of 60 keys, the size of the player and statistics
// records together. The store lives in $ZANSHIN_BENCH_DIR (default: the system
// temp folder); run it on the disk the game will use, fsync cost is the point.
//
// The Score* cases: a run's five leaderboard reports (each its own commit), and a
// player's standing on a board that holds many players' many runs.
//
// The Raw* cases write the same rows with plain SQLite in the two journal modes
// worth considering, to show what WAL buys over the rollback journal.
#include "engine/storage/SaveStorage.h"
#include "engine/storage/ScoreStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr int kKeys = 60;

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < kKeys; ++i) k.push_back("statsKey_" + std::to_string(i));
    return k;
  }();
  return keys;
}

class BenchDir {
 public:
  BenchDir() {
    const char* base = std::getenv("ZANSHIN_BENCH_DIR");
    std::string pattern =
        ((base && *base) ? fs::path(base) : fs::temp_directory_path()).string() + "/zanshin-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path File(const char* name) const { return path_ / name; }

 private:
  fs::path path_;
};

void SaveRecord(benchmark::State& state) {
  BenchDir dir;
  engine::SaveStorage store(dir.File("save.db"));
  std::int64_t counter = 0;
  for (auto _ : state) {
    ++counter;
    auto batch = store.BeginBatch();
    for (const auto& key : Keys()) batch.SetLong(key, counter);
    if (!batch.Commit()) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(SaveRecord)->Unit(benchmark::kMicrosecond);

void LoadRecord(benchmark::State& state) {
  BenchDir dir;
  engine::SaveStorage store(dir.File("save.db"));
  auto batch = store.BeginBatch();
  for (const auto& key : Keys()) batch.SetLong(key, 42);
  batch.Commit();
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (const auto& key : Keys()) sum += store.GetLong(key);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(LoadRecord)->Unit(benchmark::kMicrosecond);

// Plain SQLite, one transaction of 60 upserts; range(0): 1 = WAL, 0 = rollback journal.
void RawSaveRecord(benchmark::State& state) {
  BenchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open(dir.File("raw.db").c_str(), &db);
  sqlite3_exec(db, state.range(0) ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE", nullptr, nullptr,
               nullptr);
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES (?1, 'int64', ?2)", -1, &upsert, nullptr);
  std::int64_t counter = 0;
  for (auto _ : state) {
    ++counter;
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const auto& key : Keys()) {
      sqlite3_bind_text(upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_int64(upsert, 2, counter);
      sqlite3_step(upsert);
      sqlite3_reset(upsert);
    }
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("commit failed");
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(RawSaveRecord)->Arg(1)->Arg(0)->ArgName("wal")->Unit(benchmark::kMicrosecond);

constexpr const char* kBoards[] = {"Perfect Kills", "Highest Score", "Highest Streak", "Highest Score (No Resurrect)",
                                   "Best Time Survived"};

void ScoreReportRun(benchmark::State& state) {
  BenchDir dir;
  engine::ScoreStore store(dir.File("leaderboards.db"));
  std::int64_t run = 0;
  for (auto _ : state) {
    ++run;
    for (const char* board : kBoards)
      if (!store.Add(board, "default", run)) state.SkipWithError("report failed");
  }
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(ScoreReportRun)->Unit(benchmark::kMicrosecond);

// state.range(0) runs for each of 8 profiles on every board.
void ScoreStanding(benchmark::State& state) {
  BenchDir dir;
  const fs::path file = dir.File("leaderboards.db");
  {
    engine::ScoreStore seed(file);
    seed.Open();
  }
  {
    // Filled in one transaction: the setup is not what is measured.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO reports VALUES (?1, ?2, ?3, '2026-01-01T00:00:00Z')", -1, &insert, nullptr);
    for (const char* board : kBoards)
      for (int p = 0; p < 8; ++p)
        for (int64_t r = 0; r < state.range(0); ++r) {
          const std::string player = "profile" + std::to_string(p);
          sqlite3_bind_text(insert, 1, board, -1, SQLITE_TRANSIENT);
          sqlite3_bind_text(insert, 2, player.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_int64(insert, 3, r * 8 + p);
          sqlite3_step(insert);
          sqlite3_reset(insert);
        }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  engine::ScoreStore store(file);
  for (auto _ : state) {
    for (const char* board : kBoards) benchmark::DoNotOptimize(store.StandingOf(board, "profile3"));
  }
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(ScoreStanding)->Arg(10)->Arg(1000)->ArgName("runs")->Unit(benchmark::kMicrosecond);

}  // namespace
