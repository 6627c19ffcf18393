#pragma once
// One SQLite file holding a typed key-value table. Shared by the save storage and
// the preference storage: opening, checking the table's shape, setting a damaged
// file aside, and reading and writing rows with bound parameters only.
//
// Reads never create the file; the first write does. Each call holds the file's own
// lock, so the stores' worker and the main thread may share one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::storage_detail {

// The table a store keeps: every store has the same (key, type, value) shape and
// differs only in its table's name, a literal written by the store. Its statements are
// made from that name; only keys and values are bound at run time.
struct KvSchema {
  const char* storeName;  // for log lines: "Save storage"
  const char* table;      // checked against the file's schema
  // The type names a row may carry, each with the SQLite class its value must have
  // (SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT); a row with another is damage.
  struct Type {
    const char* name;
    int storageClass;
  };
  std::span<const Type> types;
};

using KvValue = std::variant<std::int64_t, double, std::string>;

struct KvRow {
  std::string key;
  const char* type;  // one of the store's type names (a literal)
  KvValue value;
};

struct KvLookup {
  enum class Status { NoFile, Missing, Found, Failed };
  Status status = Status::NoFile;
  std::string type;
  // The stored value's SQLite class (SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, ...).
  int storageClass = 0;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string text;
};

// Every row of a store, read in one transaction: a record is read whole or not at
// all. Unavailable means the file is there but could not be read now (locked,
// unreadable, out of space for its log): nothing of it is known.
// Salvaged: the file held rows that cannot be ours (a type we never write, a value
// of the wrong class); it has been set aside, and `rows` are the sound ones.
struct KvSnapshot {
  enum class Status { NoFile, Read, Unavailable, Salvaged };
  Status status = Status::NoFile;
  std::map<std::string, KvLookup, std::less<>> rows;
  std::string damage;  // what was wrong, when Salvaged
};

// The count a connection's statement budget keeps (LimitStatements); it outlives the
// connection (a member of its owner).
struct StatementBudget {
  long calls = 0;
};

// Whether the store's file is there. Unknown: its folder cannot be looked into,
// so it may well hold a record.
enum class FilePresence { Absent, Present, Unknown };

class KvFile {
 public:
  KvFile(std::filesystem::path file, const KvSchema& schema);
  ~KvFile();
  KvFile(const KvFile&) = delete;
  KvFile& operator=(const KvFile&) = delete;

  const std::filesystem::path& File() const { return file_; }
  bool FileExists() const { return Presence() == FilePresence::Present; }
  FilePresence Presence() const;

  // The whole table at once (see KvSnapshot); a damaged file is set aside and
  // reads as NoFile.
  KvSnapshot ReadAll();

  KvLookup Get(std::string_view key);
  // Every row in one transaction: all of them are stored, or none (the previous
  // contents stay whole). Creates the file if needed.
  bool Write(std::span<const KvRow> rows);
  // Reads every row and writes what `merge` makes of them, in one write transaction:
  // no other writer lands between the read and the write. An empty answer writes
  // nothing (and is no failure).
  bool Update(const std::function<std::vector<KvRow>(const KvSnapshot&)>& merge);
  // Sets the file aside as damaged (a caller found a row it cannot use); the next
  // write starts a fresh file. False when it could not be moved.
  bool SetAsideDamaged(std::string_view why);
  bool Delete(std::string_view key);
  bool DeleteAll();

 private:
  enum class Opened { Yes, NoFile, Failed };
  Opened Open(bool create);
  // Open() without recovery; returns the SQLite code that stopped it (or SQLITE_OK).
  int TryOpen(bool create, std::string& why);
  // SQLITE_OK (the table is ours, or absent), an SQLite error, or the wrong-shape code.
  int CheckShape(std::string& why, bool& tableMissing);
  // Every row's type and class against the schema's; empty when all are ours.
  std::string CheckRows(const KvSnapshot& snapshot) const;
  KvSnapshot ReadAllLocked();
  // Right after opening: a file holding rows we never write is set aside, and a fresh
  // one started with its sound rows.
  void SalvageIfDamaged();
  // Steps the whole-table select into `out`; the SQLite code that ended it.
  int SelectAll(KvSnapshot& out);
  void Close();
  // False when the file could not be moved (it is then left untouched).
  bool SetAside(std::string_view why);
  // Runs a step that changes the file, setting the file aside and trying once
  // more on a fresh one when the file turns out to be damaged.
  template <class Fn>
  bool Change(std::string_view what, Fn&& fn);
  void Warn(std::string_view text) const;
  // A problem that leaves the file whole but out of reach (a lock, permissions, a
  // read-only or full disk): said once until the store works again.
  void WarnUnavailable(std::string_view text);
  std::filesystem::path file_;
  const KvSchema& schema_;
  // The table's statements: create; select ?1 key -> (type, value); upsert ?1 key,
  // ?2 type, ?3 value; delete ?1 key; delete all; select every (key, type, value).
  std::string createSql_, selectSql_, upsertSql_, deleteSql_, deleteAllSql_, selectAllSql_;
  sqlite3* db_ = nullptr;
  bool unavailableSaid_ = false;
  std::recursive_mutex mutex_;
  StatementBudget budget_;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  sqlite3_stmt* beginRead_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};

// Whether an SQLite result code means the file itself is damaged (as opposed to
// out of reach for now).
bool IsDamage(int rc);

// Holds every statement of a connection to a budget of virtual-machine steps (a
// hostile trigger or view cannot run for ever): past it the statement stops with
// SQLITE_INTERRUPT. Our own statements on our small tables stay far below it.
void LimitStatements(sqlite3* db, StatementBudget& budget);
constexpr int kInterrupted = 9;  // SQLITE_INTERRUPT, for callers without sqlite3.h

// The schema of a connection's main database is exactly `expected` (objects named by
// type and name, as sqlite_schema lists them, SQLite's own autoindexes aside): nothing
// missing, nothing more. Empty when it is; otherwise what differs. `empty` is set when
// the file holds no objects at all (a fresh file).
struct SchemaObject {
  std::string_view type, name;
};
std::string SchemaDiffers(sqlite3* db, std::span<const SchemaObject> expected, bool& empty, int& rc);

// Damage that SQLite would not call damage: something other than a file in the
// store's place, or a header it cannot use. Empty when the file looks usable.
std::string DamageBeforeOpen(const std::filesystem::path& file);

// Moves a damaged store and its SQLite companions to "<name>.damaged-<UTC time>"
// beside it and returns the new path. When the store itself cannot be moved,
// nothing is moved: the result is empty and `ec` says why.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec);

// Makes the folders a store's file lives in, each one the game creates readable by
// its owner only (0700), and the file itself 0600 when it does not exist yet (SQLite
// gives its logs the file's mode), whatever the umask. False when the folder cannot be
// made; `created` says whether this call made the file.
bool PrepareStoreFile(const std::filesystem::path& file, bool* created = nullptr);

// Value checks shared by the stores: a stored value is outside input, so one of
// the wrong class or out of range is refused rather than converted.
bool AsInt32(const KvLookup& found, std::int32_t& out);
bool AsFloat(const KvLookup& found, float& out);
// The value to store for a float: NaN cannot be kept, it is stored as 0 with a
// warning naming the key.
double StorableFloat(const KvSchema& schema, std::string_view key, float value);

}  // namespace engine::storage_detail
