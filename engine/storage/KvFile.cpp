#include "engine/storage/KvFile.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::storage_detail {

namespace {

// Companions SQLite keeps beside a database; they travel with it when it is set
// aside, so the backup opens with the same contents and a fresh file never picks
// up a stale log.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Our own code for "a readable database, but not our table".
constexpr int kWrongShape = -1;
// Our own code for damage found before SQLite opens the file.
constexpr int kNotAStore = -2;

constexpr int kBusyTimeoutMs = 1000;

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
  std::filesystem::path out = p;
  out += std::string(suffix);
  return out;
}

bool Exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Resets a statement and drops its bindings on every way out, so no bound pointer
// outlives the call that bound it.
struct StmtScope {
  sqlite3_stmt* stmt;
  ~StmtScope() {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
  }
};

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a literal statement (pragmas, schema) and hands back its first column's text.
int RunLiteral(sqlite3* db, const char* sql, std::string* first = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW && first) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    *first = text ? reinterpret_cast<const char*>(text) : "";
  }
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

namespace {
// Instructions between two calls of the progress handler, and the calls one
// statement may take: about 200 million instructions, a few seconds at most, where a
// record's read or write takes a few thousand.
constexpr int kProgressEvery = 10000;
constexpr long kProgressBudget = 20000;

int OnProgress(void* ctx) { return ++static_cast<StatementBudget*>(ctx)->calls > kProgressBudget ? 1 : 0; }

int OnStatement(unsigned /*what*/, void* ctx, void* /*stmt*/, void* /*sql*/) {
  static_cast<StatementBudget*>(ctx)->calls = 0;  // a statement starts: a fresh budget
  return 0;
}
}  // namespace

void LimitStatements(sqlite3* db, StatementBudget& budget) {
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, OnStatement, &budget);
  sqlite3_progress_handler(db, kProgressEvery, OnProgress, &budget);
}

std::string SchemaDiffers(sqlite3* db, std::span<const SchemaObject> expected, bool& empty, int& rc) {
  empty = false;
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db,
                          "SELECT type, name FROM sqlite_schema WHERE NOT (type = 'index' AND name LIKE "
                          "'sqlite_autoindex_%') ORDER BY type, name",
                          -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return sqlite3_errmsg(db);
  std::vector<std::pair<std::string, std::string>> found;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    auto text = [&](int col) {
      const unsigned char* t = sqlite3_column_text(stmt, col);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    found.emplace_back(text(0), text(1));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return sqlite3_errmsg(db);
  rc = SQLITE_OK;
  empty = found.empty();
  if (empty) return {};
  for (const SchemaObject& want : expected) {
    auto it = std::find_if(found.begin(), found.end(),
                           [&](const auto& f) { return f.first == want.type && f.second == want.name; });
    if (it == found.end()) return "no " + std::string(want.type) + " " + std::string(want.name);
    found.erase(it);
  }
  if (!found.empty()) return "an extra " + found.front().first + " " + found.front().second;
  return {};
}

bool IsDamage(int rc) {
  // Only what SQLite found inside the file. A file it cannot open (permissions, a
  // log that cannot be created, a read-only disk) is whole and stays where it is.
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return true;
    default: return false;
  }
}

std::string DamageBeforeOpen(const std::filesystem::path& file) {
  std::error_code ec;
  // Through links: a link to a good store is fine, a link to /dev/null is not.
  auto status = std::filesystem::status(file, ec);
  if (ec) {
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) return "a link that leads nowhere";
    return {};  // cannot look: not known to be damage
  }
  switch (status.type()) {
    case std::filesystem::file_type::regular: break;
    case std::filesystem::file_type::directory: return "a folder, not a file";
    case std::filesystem::file_type::fifo: return "a pipe, not a file";
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block: return "a device, not a file";
    default: return "not a regular file";
  }
  // SQLite refuses a schema format above 4 with a plain error; for us it is a
  // file that can never be read.
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return {};
  unsigned char header[100];
  std::size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (n == sizeof header && std::memcmp(header, "SQLite format 3", 16) == 0) {
    std::uint32_t format = (std::uint32_t{header[44]} << 24) | (std::uint32_t{header[45]} << 16) |
                           (std::uint32_t{header[46]} << 8) | std::uint32_t{header[47]};
    if (format > 4) return "unsupported schema format " + std::to_string(format);
    // The read and write versions: 1 (rollback journal) or 2 (WAL). SQLite opens a
    // file with a higher write version read-only for good, so nothing would ever save.
    for (int at : {18, 19})
      if (header[at] != 1 && header[at] != 2)
        return "header byte " + std::to_string(at) + " is " + std::to_string(header[at]);
  }
  return {};
}

bool PrepareStoreFile(const std::filesystem::path& file, bool* created) {
  if (created) *created = false;
  std::vector<std::filesystem::path> missing;
  for (std::filesystem::path dir = file.parent_path(); !dir.empty() && !Exists(dir); dir = dir.parent_path()) {
    missing.push_back(dir);
    if (dir == dir.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  if (!Exists(file)) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    if (fd >= 0 && created) *created = true;
  }
  return true;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec) {
  std::string base = file.filename().string() + ".damaged-" + UtcStamp();
  std::filesystem::path backup = file.parent_path() / base;
  for (int n = 1; Exists(backup) || Exists(WithSuffix(backup, "-wal")); ++n) {
    backup = file.parent_path() / (base + "-" + std::to_string(n));
  }
  std::filesystem::rename(file, backup, ec);
  if (ec) return {};
  std::error_code companionEc;
  for (const char* suffix : kCompanions) {
    std::filesystem::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    std::filesystem::rename(companion, WithSuffix(backup, suffix), companionEc);
    if (companionEc) std::filesystem::remove(companion, companionEc);
  }
  return backup;
}

KvFile::KvFile(std::filesystem::path file, const KvSchema& schema) : file_(std::move(file)), schema_(schema) {
  const std::string t = schema.table;
  createSql_ =
      "CREATE TABLE IF NOT EXISTS " + t + "(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID";
  selectSql_ = "SELECT type, value FROM " + t + " WHERE key = ?1";
  upsertSql_ = "INSERT INTO " + t + "(key, type, value) VALUES (?1, ?2, ?3) " +
               "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  deleteSql_ = "DELETE FROM " + t + " WHERE key = ?1";
  deleteAllSql_ = "DELETE FROM " + t;
  selectAllSql_ = "SELECT key, type, value FROM " + t;
  // Check an existing file at once, so a damaged one is set aside before anyone
  // asks whether a save exists. A missing file stays missing.
  Open(false);
}

KvFile::~KvFile() { Close(); }

FilePresence KvFile::Presence() const {
  std::error_code ec;
  auto status = std::filesystem::symlink_status(file_, ec);
  if (!ec) return std::filesystem::exists(status) ? FilePresence::Present : FilePresence::Absent;
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return FilePresence::Absent;
  return FilePresence::Unknown;
}

void KvFile::WarnUnavailable(std::string_view text) {
  if (unavailableSaid_) return;
  unavailableSaid_ = true;
  Warn(text);
}

void KvFile::Warn(std::string_view text) const {
  std::string line = schema_.storeName;
  line += ": ";
  line += text;
  engine::Log::Warning(line);
}

void KvFile::Close() {
  for (sqlite3_stmt** s :
       {&select_, &selectAll_, &beginRead_, &upsert_, &delete_, &deleteAll_, &begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int KvFile::CheckShape(std::string& why, bool& tableMissing) {
  tableMissing = false;
  // The table must be exactly ours: STRICT keeps each value's class, WITHOUT ROWID
  // keys the rows by name, and the three columns carry the declared types.
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_,
                              "SELECT type, wr, strict FROM pragma_table_list "
                              "WHERE schema = 'main' AND name = ?1",
                              -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(db_);
    return rc;
  }
  BindText(stmt, 1, schema_.table);
  rc = sqlite3_step(stmt);
  bool missing = rc == SQLITE_DONE;
  bool tableOk = rc == SQLITE_ROW &&
                 std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "table" &&
                 sqlite3_column_int(stmt, 1) == 1 && sqlite3_column_int(stmt, 2) == 1;
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) why = sqlite3_errmsg(db_);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return rc;
  if (missing) {
    tableMissing = true;
    return SQLITE_OK;
  }
  if (!tableOk) {
    why = std::string("table ") + schema_.table + " is not a STRICT, WITHOUT ROWID table";
    return kWrongShape;
  }

  struct Column {
    std::string_view name, type;
    int pk;
  };
  static constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"type", "TEXT", 0}, {"value", "ANY", 0}};
  rc = sqlite3_prepare_v2(db_, "SELECT name, type, pk, \"notnull\" FROM pragma_table_xinfo(?1) ORDER BY cid", -1, &stmt,
                          nullptr);
  if (rc != SQLITE_OK) {
    why = sqlite3_errmsg(db_);
    return rc;
  }
  BindText(stmt, 1, schema_.table);
  size_t n = 0;
  bool same = true;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    auto text = [&](int col) {
      const unsigned char* t = sqlite3_column_text(stmt, col);
      return std::string_view(t ? reinterpret_cast<const char*>(t) : "");
    };
    if (n >= std::size(kColumns) || text(0) != kColumns[n].name || text(1) != kColumns[n].type ||
        sqlite3_column_int(stmt, 2) != kColumns[n].pk ||
        (kColumns[n].name == "type" && sqlite3_column_int(stmt, 3) != 1)) {
      same = false;
    }
    ++n;
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) {
    why = sqlite3_errmsg(db_);
    return rc;
  }
  if (!same || n != std::size(kColumns)) {
    why = std::string("table ") + schema_.table + " has the wrong columns";
    return kWrongShape;
  }
  return SQLITE_OK;
}

int KvFile::TryOpen(bool create, std::string& why) {
  if (create && !FileExists()) {
    // A log left without its database would be replayed into the new file; only the
    // process that made the file clears them (another game may be making it too).
    bool made = false;
    PrepareStoreFile(file_, &made);
    std::error_code ec;
    if (made)
      for (const char* suffix : kCompanions) std::filesystem::remove(WithSuffix(file_, suffix), ec);
  }
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return rc;
  }
  // Another process holding the file is waited for briefly, once per attempt.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  LimitStatements(db_, budget_);

  auto fail = [&](int code) {
    why = sqlite3_errmsg(db_);
    return code;
  };
  // Reads every page and checks every row's order: garbage, a cut-off file, a
  // broken page or rows out of key order show up here and not halfway through
  // loading a record. The stores are small, so the full check is cheap.
  std::string result;
  rc = RunLiteral(db_, "PRAGMA integrity_check", &result);
  if (rc != SQLITE_OK) return fail(rc);
  if (result != "ok") {
    why = result;
    return SQLITE_CORRUPT;
  }
  // The shape is checked before anything is written, so a file set aside keeps
  // exactly the bytes it had.
  // Exactly our one table: anything more (a trigger, a view, an index, another
  // table) was not made by us, and a file without our table is not our store.
  bool empty = false;
  const SchemaObject expected[] = {{"table", schema_.table}};
  why = SchemaDiffers(db_, expected, empty, rc);
  if (rc != SQLITE_OK) return fail(rc);
  if (!why.empty() && !empty) return kWrongShape;
  why.clear();
  bool tableMissing = false;
  rc = CheckShape(why, tableMissing);
  if (rc != SQLITE_OK) return rc;
  // WAL with a full sync at each commit: a commit is one append and one sync, and
  // a process killed mid-transaction leaves the previous commit.
  rc = RunLiteral(db_, "PRAGMA journal_mode = WAL", &result);
  if (rc != SQLITE_OK) return fail(rc);
  if (result != "wal") WarnUnavailable("could not switch " + file_.filename().string() + " to WAL (" + result + ")");
  rc = RunLiteral(db_, "PRAGMA synchronous = FULL");
  if (rc != SQLITE_OK) return fail(rc);
  if (tableMissing && (rc = RunLiteral(db_, createSql_.c_str())) != SQLITE_OK) return fail(rc);

  struct {
    const char* sql;
    sqlite3_stmt** stmt;
  } prepared[] = {{selectSql_.c_str(), &select_},
                  {upsertSql_.c_str(), &upsert_},
                  {deleteSql_.c_str(), &delete_},
                  {deleteAllSql_.c_str(), &deleteAll_},
                  {selectAllSql_.c_str(), &selectAll_},
                  {"BEGIN", &beginRead_},
                  {"BEGIN IMMEDIATE", &begin_},
                  {"COMMIT", &commit_},
                  {"ROLLBACK", &rollback_}};
  for (auto& p : prepared) {
    rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
  }
  return SQLITE_OK;
}

KvFile::Opened KvFile::Open(bool create) {
  if (db_) return Opened::Yes;
  bool existed = FileExists();
  if (!existed && !create) return Opened::NoFile;
  std::string why;
  int rc = SQLITE_OK;
  if (existed) why = DamageBeforeOpen(file_);
  if (!why.empty())
    rc = kNotAStore;
  else
    rc = TryOpen(create, why);
  if (rc == SQLITE_OK) {
    unavailableSaid_ = false;
    if (existed) SalvageIfDamaged();
    return db_ ? Opened::Yes : Opened::Failed;
  }
  if (existed && (rc == kWrongShape || rc == kNotAStore || IsDamage(rc))) {
    if (!SetAside(why)) return Opened::Failed;
    if (!create) return Opened::NoFile;
    rc = TryOpen(true, why);
    if (rc == SQLITE_OK) return Opened::Yes;
  }
  Close();
  WarnUnavailable("cannot open " + file_.filename().string() + " (" + why +
                  "); it is left as it is, and nothing is saved until it can be opened");
  return Opened::Failed;
}

void KvFile::SalvageIfDamaged() {
  KvSnapshot all;
  int rc = SelectAll(all);
  if (rc != SQLITE_DONE) return;  // said by the read that meets it
  const std::string damage = CheckRows(all);
  if (damage.empty()) return;
  // A row we never write: the file is set aside with its bytes, and the rows that are
  // sound start the fresh one.
  std::vector<KvRow> sound;
  for (const auto& [key, row] : all.rows) {
    for (const KvSchema::Type& t : schema_.types) {
      if (row.type != t.name || row.storageClass != t.storageClass) continue;
      KvRow kept{key, t.name, std::int64_t{0}};
      if (row.storageClass == SQLITE_INTEGER) kept.value = row.integer;
      if (row.storageClass == SQLITE_FLOAT) kept.value = row.real;
      if (row.storageClass == SQLITE_TEXT) kept.value = row.text;
      sound.push_back(std::move(kept));
    }
  }
  if (!SetAside(damage)) return;
  std::string why;
  if (TryOpen(true, why) != SQLITE_OK) {
    Close();
    return;
  }
  if (!sound.empty()) Write(sound);
}

bool KvFile::SetAside(std::string_view why) {
  // Files are moved while the connection is still open and closed afterwards:
  // closing first would let SQLite fold or delete the log by its old name, and the
  // backup would lose its companions.
  std::error_code ec;
  std::filesystem::path backup = MoveAside(file_, ec);
  if (backup.empty()) {
    // Nothing is deleted that could not be kept: the file stays, and the store
    // reads and writes nothing until it can be moved.
    Close();
    WarnUnavailable(file_.filename().string() + " looks damaged (" + std::string(why) +
                    ") but could not be set aside (" + ec.message() + "); it is left as it is, and nothing is saved");
    return false;
  }
  Warn(file_.filename().string() + " is damaged (" + std::string(why) + "); set aside as " +
       backup.filename().string() + ", starting a fresh store");
  Close();
  return true;
}

template <class Fn>
bool KvFile::Change(std::string_view what, Fn&& fn) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (Open(true) != Opened::Yes) {
      WarnUnavailable(std::string(what) + " failed: the file could not be opened");
      return false;
    }
    int rc = fn();
    if (rc == SQLITE_OK) {
      unavailableSaid_ = false;
      return true;
    }
    std::string why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) {
      sqlite3_step(rollback_);
      sqlite3_reset(rollback_);
    }
    if (attempt == 0 && IsDamage(rc)) {
      if (!SetAside(why)) return false;
      continue;
    }
    WarnUnavailable(std::string(what) + " failed (" + why + "); the stored values are left as they were");
    return false;
  }
  return false;
}

namespace {
// The current row of a (type, value) or (key, type, value) statement.
KvLookup RowAt(sqlite3_stmt* stmt, int first) {
  auto text = [&](int col) {
    const unsigned char* t = sqlite3_column_text(stmt, col);
    return std::string(t ? reinterpret_cast<const char*>(t) : "", t ? sqlite3_column_bytes(stmt, col) : 0);
  };
  KvLookup out;
  out.status = KvLookup::Status::Found;
  out.type = text(first);
  out.storageClass = sqlite3_column_type(stmt, first + 1);
  if (out.storageClass == SQLITE_INTEGER) out.integer = sqlite3_column_int64(stmt, first + 1);
  if (out.storageClass == SQLITE_FLOAT) out.real = sqlite3_column_double(stmt, first + 1);
  if (out.storageClass == SQLITE_TEXT) out.text = text(first + 1);
  return out;
}
}  // namespace

KvLookup KvFile::Get(std::string_view key) {
  std::lock_guard lock(mutex_);
  KvLookup out;
  switch (Open(false)) {
    case Opened::NoFile: out.status = KvLookup::Status::NoFile; return out;
    case Opened::Failed: out.status = KvLookup::Status::Failed; return out;
    case Opened::Yes: break;
  }
  int rc;
  {
    StmtScope scope{select_};
    BindText(select_, 1, key);
    rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) return RowAt(select_, 0);
    if (rc == SQLITE_DONE) {
      out.status = KvLookup::Status::Missing;
      return out;
    }
  }
  std::string why = sqlite3_errmsg(db_);
  if (IsDamage(rc)) {
    SetAside(why);
  } else {
    WarnUnavailable("reading key \"" + std::string(key) + "\" failed (" + why + ")");
  }
  out.status = KvLookup::Status::Failed;
  return out;
}

KvSnapshot KvFile::ReadAll() {
  std::lock_guard lock(mutex_);
  KvSnapshot out = ReadAllLocked();
  if (out.status != KvSnapshot::Status::Read) return out;
  std::string damage = CheckRows(out);
  if (damage.empty()) return out;
  // A row we never write: the file is set aside (its bytes kept), and the rows that
  // are sound are handed on, so the next save keeps them in a fresh file.
  for (auto it = out.rows.begin(); it != out.rows.end();) {
    bool ours = false;
    for (const KvSchema::Type& t : schema_.types)
      if (it->second.type == t.name && it->second.storageClass == t.storageClass) ours = true;
    it = ours ? std::next(it) : out.rows.erase(it);
  }
  if (!SetAside(damage)) {
    out.rows.clear();
    out.status = KvSnapshot::Status::Unavailable;
    return out;
  }
  out.status = KvSnapshot::Status::Salvaged;
  out.damage = std::move(damage);
  return out;
}

std::string KvFile::CheckRows(const KvSnapshot& snapshot) const {
  for (const auto& [key, row] : snapshot.rows) {
    const KvSchema::Type* type = nullptr;
    for (const KvSchema::Type& t : schema_.types)
      if (row.type == t.name) type = &t;
    if (!type) return "key \"" + key.substr(0, 40) + "\" has a type we never write";
    if (row.storageClass != type->storageClass)
      return "key \"" + key.substr(0, 40) + "\" holds a value of the wrong kind";
  }
  return {};
}

bool KvFile::SetAsideDamaged(std::string_view why) {
  std::lock_guard lock(mutex_);
  if (Open(false) != Opened::Yes) return false;
  return SetAside(why);
}

int KvFile::SelectAll(KvSnapshot& out) {
  int rc;
  StmtScope scope{selectAll_};
  while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(selectAll_, 0);
    std::string name(key ? reinterpret_cast<const char*>(key) : "", key ? sqlite3_column_bytes(selectAll_, 0) : 0);
    out.rows.insert_or_assign(std::move(name), RowAt(selectAll_, 1));
  }
  return rc;
}

bool KvFile::Update(const std::function<std::vector<KvRow>(const KvSnapshot&)>& merge) {
  std::lock_guard lock(mutex_);
  return Change("saving", [&]() -> int {
    int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc != SQLITE_DONE) return rc;
    KvSnapshot current;
    current.status = KvSnapshot::Status::Read;
    rc = SelectAll(current);
    if (rc != SQLITE_DONE) return rc;
    const std::vector<KvRow> rows = merge(current);
    for (const KvRow& row : rows) {
      StmtScope scope{upsert_};
      BindText(upsert_, 1, row.key);
      BindText(upsert_, 2, row.type);
      if (auto* i = std::get_if<std::int64_t>(&row.value)) sqlite3_bind_int64(upsert_, 3, *i);
      if (auto* d = std::get_if<double>(&row.value)) sqlite3_bind_double(upsert_, 3, *d);
      if (auto* t = std::get_if<std::string>(&row.value)) BindText(upsert_, 3, *t);
      rc = sqlite3_step(upsert_);
      if (rc != SQLITE_DONE) return rc;
    }
    rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  });
}

KvSnapshot KvFile::ReadAllLocked() {
  KvSnapshot out;
  switch (Open(false)) {
    case Opened::NoFile: out.status = KvSnapshot::Status::NoFile; return out;
    case Opened::Failed: out.status = KvSnapshot::Status::Unavailable; return out;
    case Opened::Yes: break;
  }
  // One read transaction: another process's commit lands wholly before or after.
  int rc = sqlite3_step(beginRead_);
  sqlite3_reset(beginRead_);
  if (rc == SQLITE_DONE) rc = SelectAll(out);
  std::string why = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) {
    sqlite3_step(commit_);
    sqlite3_reset(commit_);
  }
  if (rc == SQLITE_DONE) {
    unavailableSaid_ = false;
    out.status = KvSnapshot::Status::Read;
    return out;
  }
  out.rows.clear();
  if (IsDamage(rc) && SetAside(why)) {
    out.status = KvSnapshot::Status::NoFile;
    return out;
  }
  WarnUnavailable("reading the stored values failed (" + why + ")");
  out.status = KvSnapshot::Status::Unavailable;
  return out;
}

bool KvFile::Write(std::span<const KvRow> rows) {
  return Update([&](const KvSnapshot&) { return std::vector<KvRow>(rows.begin(), rows.end()); });
}

bool KvFile::Delete(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (!FileExists() && !db_) return true;  // nothing stored, nothing to create
  return Change("deleting key \"" + std::string(key) + "\"", [&]() -> int {
    StmtScope scope{delete_};
    BindText(delete_, 1, key);
    int rc = sqlite3_step(delete_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  });
}

bool KvFile::DeleteAll() {
  std::lock_guard lock(mutex_);
  if (!FileExists() && !db_) return true;
  return Change("deleting every key", [&]() -> int {
    StmtScope scope{deleteAll_};
    int rc = sqlite3_step(deleteAll_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  });
}

bool AsInt32(const KvLookup& found, std::int32_t& out) {
  if (found.storageClass != SQLITE_INTEGER || found.integer < INT32_MIN || found.integer > INT32_MAX) return false;
  out = static_cast<std::int32_t>(found.integer);
  return true;
}

bool AsFloat(const KvLookup& found, float& out) {
  // SQLite keeps no NaN (it becomes NULL), so a REAL is a number or an infinity;
  // a finite double beyond float range would not convert.
  if (found.storageClass != SQLITE_FLOAT) return false;
  if (std::isfinite(found.real) && std::fabs(found.real) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(found.real);
  return true;
}

double StorableFloat(const KvSchema& schema, std::string_view key, float value) {
  if (!std::isnan(value)) return value;
  engine::Log::Warning(std::string(schema.storeName) + ": key \"" + std::string(key) +
                       "\" was given NaN, which cannot be stored; storing 0");
  return 0.0;
}

}  // namespace engine::storage_detail
