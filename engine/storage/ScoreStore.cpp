#include "engine/storage/ScoreStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/KvFile.h"

namespace engine {

namespace {

using storage_detail::IsDamage;

// In one transaction: another game opening the file at the same moment finds it empty
// or whole, never the table without its index.
constexpr const char* kCreate =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS reports(board TEXT NOT NULL, player TEXT NOT NULL, value INTEGER NOT NULL, "
    "reported TEXT NOT NULL) STRICT;"
    "CREATE INDEX IF NOT EXISTS reports_by_board ON reports(board, player, value, reported);"
    "COMMIT";
// Our own code for "a readable database, but not our table".
constexpr int kWrongShape = -1;
constexpr int kBusyTimeoutMs = 1000;
// A report waits for another process holding the file only briefly: one that cannot
// be stored now is kept and stored with a later one (a board read waits for reports).
constexpr int kReportBusyMs = 20;
constexpr auto kRetryAfter = std::chrono::seconds(1);
constexpr std::size_t kMaxUnsent = 100;

// A prepared statement that finalises itself; its binds are copied (TRANSIENT),
// so nothing bound outlives the call. Given a slot of the connection's, it is prepared
// once into the slot and only reset and unbound after each use, holding no read lock
// between calls (the connection finalises its slots when it closes).
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  int rc = SQLITE_OK;
  bool owned = true;
  Statement(sqlite3* db, const char* sql) { rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  Statement(sqlite3* db, sqlite3_stmt*& slot, const char* sql) : owned(false) {
    // A filled slot skips the preparation and leaves rc at SQLITE_OK. A failed one leaves the slot
    // null, so the next use tries again.
    if (!slot) rc = sqlite3_prepare_v2(db, sql, -1, &slot, nullptr);
    stmt = slot;
  }
  ~Statement() {
    if (owned) {
      sqlite3_finalize(stmt);
    } else if (stmt) {
      sqlite3_reset(stmt);
      sqlite3_clear_bindings(stmt);
    }
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  void Bind(int i, std::string_view text) {
    // The first error stays in rc and the later binds are skipped, so callers need to check rc
    // only once, after the last bind.
    if (rc == SQLITE_OK) rc = sqlite3_bind_text64(stmt, i, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  void Bind(int i, std::int64_t v) {
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, i, v);
  }
  std::string Text(int col) const {
    const unsigned char* t = sqlite3_column_text(stmt, col);
    // The length comes from SQLite, so text with a zero byte inside is kept whole. A NULL column
    // reads as empty text.
    return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt, col)) : std::string();
  }
};

int RunScript(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The shape of our table in an opened file: SQLITE_OK (ours, or `missing`), an
// error, or kWrongShape.
int CheckShape(sqlite3* db, bool& missing, std::string& why) {
  struct Column {
    std::string_view name, type;
  };
  static constexpr Column kColumns[] = {
      {"board", "TEXT"}, {"player", "TEXT"}, {"value", "INTEGER"}, {"reported", "TEXT"}};
  Statement list(db, "SELECT type, strict FROM pragma_table_list WHERE schema = 'main' AND name = 'reports'");
  if (list.rc != SQLITE_OK) return list.rc;
  int rc = sqlite3_step(list.stmt);
  // No row from the first step means there is no such table, as in a file just created; TryConnect
  // then makes it.
  missing = rc == SQLITE_DONE;
  if (missing) return SQLITE_OK;
  if (rc != SQLITE_ROW) return rc;
  if (list.Text(0) != "table" || sqlite3_column_int(list.stmt, 1) != 1) {
    why = "reports is not a STRICT table";
    return kWrongShape;
  }
  Statement cols(db, "SELECT name, type, \"notnull\" FROM pragma_table_xinfo('reports') ORDER BY cid");
  if (cols.rc != SQLITE_OK) return cols.rc;
  size_t n = 0;
  bool same = true;
  while ((rc = sqlite3_step(cols.stmt)) == SQLITE_ROW) {
    // The count is tested first so that a surplus column cannot index past kColumns. Counting goes
    // on after a mismatch: a fifth column makes n 5 and fails the comparison with 4 below.
    if (n >= std::size(kColumns) || cols.Text(0) != kColumns[n].name || cols.Text(1) != kColumns[n].type ||
        sqlite3_column_int(cols.stmt, 2) != 1)
      same = false;
    ++n;
  }
  // A failed read is passed on as its own code and not as a wrong shape, because a wrong shape
  // gets the file set aside.
  if (rc != SQLITE_DONE) return rc;
  if (!same || n != std::size(kColumns)) {
    why = "reports has the wrong columns";
    return kWrongShape;
  }
  return SQLITE_OK;
}

std::string SinceDate(std::optional<std::time_t> since) {
  // Every date sorts after the empty text.
  return since ? ScoreStore::DateOf(*since) : std::string();
}

}  // namespace

ScoreStore::ScoreStore(std::filesystem::path file) : file_(std::move(file)) {}

ScoreStore::~ScoreStore() {
  // Closed before anyone asked how the opening went: its warnings go unsaid, as the
  // log may already be gone at the process's end.
  if (worker_.joinable()) {
    {
      std::unique_lock lock(workerMutex_);
      // Quit may only replace None. Written over a running Open it would be lost when the worker
      // sets job_ back to None, and the join below would wait forever.
      workerWake_.wait(lock, [this] { return job_ == Job::None; });
      job_ = Job::Quit;
    }
    workerWake_.notify_all();
    worker_.join();
  }
  Disconnect();
}

// The fixed-width UTC form makes text order match time order for four-digit years, which the
// `reported >=` comparisons need. DateOf(0) gives 1970-01-01T00:00:00Z.
std::string ScoreStore::DateOf(std::time_t when) {
  std::tm tm{};
  gmtime_r(&when, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// One flag covers all texts, so after the first warning a different failure is silent too, until
// Connect clears the flag.
void ScoreStore::WarnOnce(std::string_view text) {
  if (warned_) return;
  warned_ = true;
  Warn("Score store: " + std::string(text));
}

void ScoreStore::Warn(std::string line) {
  if (holdWarnings_)
    heldWarnings_.push_back(std::move(line));
  else
    Log::Warning(line);
}

void ScoreStore::Disconnect() {
  // Statements are finalised before their connection closes, and the slots are set to null so that
  // the next connection prepares its own instead of using dead ones.
  for (sqlite3_stmt*& s : prepared_) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int ScoreStore::TryConnect(bool create, std::string& why) {
  if (create) storage_detail::PrepareStoreFile(file_);
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
  auto fail = [&](int code) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    return code;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  storage_detail::LimitStatements(db_, budget_);
  // The whole file is read once here, so damage shows now rather than halfway
  // through a ranking.
  std::string result;
  {
    Statement check(db_, "PRAGMA integrity_check");
    rc = check.rc == SQLITE_OK ? sqlite3_step(check.stmt) : check.rc;
    if (rc == SQLITE_ROW) result = check.Text(0);
  }
  if (rc != SQLITE_ROW) return fail(rc);
  if (result != "ok") {
    why = result;
    return SQLITE_CORRUPT;
  }
  // Exactly our table and its index: a trigger, a view or anything else we did not
  // make means the file is not ours.
  bool empty = false;
  static constexpr storage_detail::SchemaObject kObjects[] = {{"table", "reports"}, {"index", "reports_by_board"}};
  why = storage_detail::SchemaDiffers(db_, kObjects, empty, rc);
  if (rc != SQLITE_OK) return fail(rc);
  if (!why.empty() && !empty) return kWrongShape;
  why.clear();
  bool missing = false;
  rc = CheckShape(db_, missing, why);
  if (rc == kWrongShape) return rc;
  if (rc != SQLITE_OK) return fail(rc);
  if ((rc = RunScript(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL")) != SQLITE_OK) return fail(rc);
  if (missing && (rc = RunScript(db_, kCreate)) != SQLITE_OK) return fail(rc);
  // A file grown by an older game is cut down to what the boards need, once.
  if (!missing && (rc = Prune(nullptr)) != SQLITE_OK) return fail(rc);
  // and its free pages given back when that cut much.
  if (!missing && sqlite3_changes(db_) > 1000 && (rc = RunScript(db_, "VACUUM")) != SQLITE_OK) return fail(rc);
  return SQLITE_OK;
}

int ScoreStore::Prune(const std::pair<std::string_view, std::string_view>* only) {
  // Kept, per board and player: the best of all time; and of the last kKeepDays
  // before the newest report, the best of each day and the kKeepRecent latest (the
  // week's page ranks by a player's best of the week). The rest is never asked for.
  const char* sql =
      "WITH mine AS (SELECT rowid AS id, board, player, value, reported FROM reports "
      "WHERE ?1 IS NULL OR (board = ?1 AND player = ?2)), "
      "recent AS (SELECT * FROM mine WHERE reported >= "
      "strftime('%Y-%m-%dT%H:%M:%SZ', (SELECT MAX(reported) FROM mine), ?3)), "
      "kept AS ("
      "SELECT id FROM (SELECT id, ROW_NUMBER() OVER (PARTITION BY board, player ORDER BY value DESC, reported) AS n "
      "FROM mine) WHERE n = 1 UNION "
      "SELECT id FROM (SELECT id, ROW_NUMBER() OVER (PARTITION BY board, player, substr(reported, 1, 10) "
      "ORDER BY value DESC, reported) AS n FROM recent) WHERE n = 1 UNION "
      "SELECT id FROM (SELECT id, ROW_NUMBER() OVER (PARTITION BY board, player ORDER BY reported DESC, id DESC) AS n "
      "FROM recent) WHERE n <= ?4) "
      "DELETE FROM reports WHERE rowid IN (SELECT id FROM mine) AND rowid NOT IN (SELECT id FROM kept)";
  Statement prune(db_, prepared_[kPrune], sql);
  if (only) {
    prune.Bind(1, only->first);
    prune.Bind(2, only->second);
  }
  prune.Bind(3, "-" + std::to_string(kKeepDays) + " days");
  prune.Bind(4, std::int64_t{kKeepRecent});
  if (prune.rc != SQLITE_OK) return prune.rc;
  const int rc = sqlite3_step(prune.stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

ScoreStore::Opened ScoreStore::Connect(bool create) {
  if (db_) return Opened::Yes;
  std::error_code ec;
  // Asks about the path itself without following a link, so a dangling link counts as existing and
  // gets examined rather than taken for a missing file.
  const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file_, ec));
  if (!existed && !create) return Opened::NoFile;
  std::string why = existed ? storage_detail::DamageBeforeOpen(file_) : std::string();
  // A file already found unusable is not opened; SQLITE_NOTADB sends it through the same damage
  // test as an error from SQLite.
  int rc = why.empty() ? TryConnect(create, why) : SQLITE_NOTADB;
  if (rc == SQLITE_OK) {
    warned_ = false;
    return Opened::Yes;
  }
  Disconnect();
  // Only a file that was there before is set aside. Other errors, such as a lock, fall through to
  // the warning and leave the file in place.
  if (existed && (rc == kWrongShape || IsDamage(rc))) {
    if (!SetAside(why)) return Opened::Failed;
    if (!create) return Opened::NoFile;
    if ((rc = TryConnect(true, why)) == SQLITE_OK) return Opened::Yes;
    Disconnect();
  }
  WarnOnce("cannot open " + file_.filename().string() + " (" + why + "); it is left as it is");
  return Opened::Failed;
}

bool ScoreStore::SetAside(std::string_view why) {
  std::error_code ec;
  std::filesystem::path backup = storage_detail::MoveAside(file_, ec);
  Disconnect();
  if (backup.empty()) {
    WarnOnce(file_.filename().string() + " looks damaged (" + std::string(why) + ") but could not be set aside (" +
             ec.message() + "); it is left as it is");
    return false;
  }
  Warn("Score store: " + file_.filename().string() + " is damaged (" + std::string(why) + "); set aside as " +
       backup.filename().string() + ", starting afresh");
  return true;
}

// Runs fn against the open connection, at most twice. Damage met on the first attempt sets the
// file aside and loops: with `create` the work is repeated in a fresh file, without it Connect
// reports NoFile and the result is false. As fn can run again, it must clear its output at the
// start.
template <class Fn>
bool ScoreStore::Run(std::string_view what, bool create, Fn&& fn) {
  Settle();
  for (int attempt = 0; attempt < 2; ++attempt) {
    Opened opened = Connect(create);
    if (opened == Opened::NoFile) return false;
    if (opened == Opened::Failed) return false;
    int rc = fn(db_);
    if (rc == SQLITE_OK) return true;
    std::string why = sqlite3_errmsg(db_);
    if (attempt == 0 && IsDamage(rc)) {
      if (!SetAside(why)) return false;
      continue;
    }
    WarnOnce(std::string(what) + " failed (" + why + ")");
    return false;
  }
  return false;
}

bool ScoreStore::Open() {
  std::lock_guard call(callMutex_);
  std::optional<Opened> opened = Settle();
  return (opened ? *opened : Connect(true)) == Opened::Yes;
}

std::optional<bool> ScoreStore::OpenWithin(std::chrono::milliseconds wait) {
  std::lock_guard call(callMutex_);
  if (!SettledWithin(wait)) return std::nullopt;
  return Open();
}

bool ScoreStore::SettledWithin(std::chrono::milliseconds wait) {
  if (!opening_) return true;
  std::unique_lock lock(workerMutex_);
  // An opening that makes the file is waited for: no one else holds a file that was not
  // there, and the time it takes is the disk's, the same every run.
  if (creating_) {
    workerWake_.wait(lock, [this] { return job_ == Job::None; });
    return true;
  }
  return workerWake_.wait_for(lock, wait, [this] { return job_ == Job::None; });
}

void ScoreStore::OpenInBackground() {
  std::lock_guard call(callMutex_);
  Settle();
  if (db_) return;
  PrepareWorker();
  if (!worker_.joinable()) return;  // no thread to be had: the next call opens it
  holdWarnings_ = true;
  opening_ = true;
  std::error_code ec;
  creating_ = !std::filesystem::exists(std::filesystem::symlink_status(file_, ec));
  {
    std::lock_guard lock(workerMutex_);
    job_ = Job::Open;
  }
  workerWake_.notify_all();
}

void ScoreStore::PrepareWorker() {
  std::lock_guard call(callMutex_);
  if (worker_.joinable()) return;
  try {
    worker_ = std::thread([this] { WorkerLoop(); });
  } catch (const std::system_error&) {}
}

void ScoreStore::WorkerLoop() {
  std::unique_lock lock(workerMutex_);
  for (;;) {
    workerWake_.wait(lock, [this] { return job_ != Job::None; });
    if (job_ == Job::Quit) return;
    // The lock is released during the disk work. The caller still keeps off the connection,
    // because Settle waits until job_ is None again.
    lock.unlock();
    const Opened opened = Connect(true);
    lock.lock();
    openedInBackground_ = opened;
    job_ = Job::None;
    workerWake_.notify_all();
  }
}

std::optional<ScoreStore::Opened> ScoreStore::Settle() {
  if (!opening_) return std::nullopt;
  {
    std::unique_lock lock(workerMutex_);
    workerWake_.wait(lock, [this] { return job_ == Job::None; });
  }
  opening_ = false;
  holdWarnings_ = false;
  std::vector<std::string> held = std::move(heldWarnings_);
  heldWarnings_.clear();
  for (const std::string& line : held) Log::Warning(line);
  // Handing the outcome out empties it, so it answers one call; a later Open() looks at the
  // connection instead of an old result.
  return std::exchange(openedInBackground_, std::nullopt);
}

bool ScoreStore::Add(std::string_view board, std::string_view player, std::int64_t value, std::time_t when) {
  std::lock_guard call(callMutex_);
  if (unsent_.size() >= kMaxUnsent) unsent_.erase(unsent_.begin());
  unsent_.push_back({std::string(board), std::string(player), value, when});
  const auto now = std::chrono::steady_clock::now();
  if (now < retryAt_) return false;  // held a moment ago: kept for a later report
  while (!unsent_.empty()) {
    if (!Insert(unsent_.front())) {
      retryAt_ = now + kRetryAfter;
      return false;
    }
    unsent_.erase(unsent_.begin());
  }
  return true;
}

bool ScoreStore::Insert(const Unsent& r) {
  const std::string date = DateOf(r.when);
  return Run("storing a report", true, [&](sqlite3* db) {
    sqlite3_busy_timeout(db, kReportBusyMs);
    struct Restore {
      sqlite3* db;
      ~Restore() { sqlite3_busy_timeout(db, kBusyTimeoutMs); }
    } restore{db};
    Statement insert(db, prepared_[kInsert],
                     "INSERT INTO reports(board, player, value, reported) VALUES (?1, ?2, ?3, ?4)");
    insert.Bind(1, r.board);
    insert.Bind(2, r.player);
    insert.Bind(3, r.value);
    insert.Bind(4, date);
    if (insert.rc != SQLITE_OK) return insert.rc;
    int rc = sqlite3_step(insert.stmt);
    if (rc != SQLITE_DONE) return rc;
    // Only what the boards need is kept, so the file stays small however long it is played.
    const std::pair<std::string_view, std::string_view> who{r.board, r.player};
    return Prune(&who);
  });
}

std::optional<ScoreStore::Standing> ScoreStore::StandingOf(std::string_view board, std::string_view player,
                                                           std::optional<std::time_t> since) {
  std::lock_guard call(callMutex_);
  std::optional<Standing> out;
  const std::string from = SinceDate(since);
  Run("reading a standing", false, [&](sqlite3* db) {
    out.reset();
    Statement q(db, prepared_[kStanding],
                "WITH best AS (SELECT player, MAX(value) AS v FROM reports "
                "WHERE board = ?1 AND reported >= ?3 GROUP BY player) "
                "SELECT v, 1 + (SELECT COUNT(*) FROM best AS other WHERE other.v > best.v) "
                "FROM best WHERE player = ?2");
    q.Bind(1, board);
    q.Bind(2, player);
    q.Bind(3, from);
    if (q.rc != SQLITE_OK) return q.rc;
    int rc = sqlite3_step(q.stmt);
    if (rc == SQLITE_ROW) {
      const std::int64_t rank = sqlite3_column_int64(q.stmt, 1);
      out =
          Standing{sqlite3_column_int64(q.stmt, 0), static_cast<std::int32_t>(std::min<std::int64_t>(rank, INT32_MAX))};
      rc = SQLITE_DONE;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  });
  return out;
}

std::vector<ScoreStore::Best> ScoreStore::Top(std::string_view board, int count, std::optional<std::time_t> since) {
  std::lock_guard call(callMutex_);
  std::vector<Best> out;
  const std::string from = SinceDate(since);
  Run("reading a board", false, [&](sqlite3* db) {
    out.clear();
    Statement q(db, prepared_[kTop],
                "SELECT player, MAX(value) AS v FROM reports WHERE board = ?1 AND reported >= ?2 "
                "GROUP BY player ORDER BY v DESC, player LIMIT ?3");
    q.Bind(1, board);
    q.Bind(2, from);
    q.Bind(3, static_cast<std::int64_t>(std::max(count, 0)));
    if (q.rc != SQLITE_OK) return q.rc;
    int rc;
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW) out.push_back({q.Text(0), sqlite3_column_int64(q.stmt, 1)});
    if (rc != SQLITE_DONE) out.clear();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  });
  return out;
}

}  // namespace engine
