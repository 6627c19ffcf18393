// A store file that cannot serve (not a database, cut off, a broken page, a table
// of another shape) is set aside as a backup with a warning, and a fresh store
// takes its place.
#include "engine/storage/PrefStorage.h"
#include "engine/storage/SaveStorage.h"

#include "StorageTestSupport.h"

#include <sys/stat.h>

#include <chrono>
#include <functional>

namespace {

using engine::PrefStorage;
using engine::SaveStorage;
using storage_test::RawDb;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::Warnings;
using storage_test::WriteBytes;
namespace fs = std::filesystem;

// A store kind under test: its file name and table name, and how to open, write
// and read one of them.
struct Kind {
  // Also the stem that backup names and warnings are looked up by, as in "save.db.damaged-" and
  // "save.db is damaged".
  const char* file;
  const char* table;
  // Calls its second argument twice, first with what a newly opened store reads and then with what
  // it reads after a write. Both calls happen while the store is open, and the store is gone by
  // the time this returns.
  std::function<void(const fs::path&, const std::function<void(int)>&)> writeAndRead;
};

// Opens the kind's store on `path`, then hands `check` a key's value after a
// write (or -1 if the write failed).
void SaveWriteRead(const fs::path& path, const std::function<void(int)>& check) {
  SaveStorage store(path);
  // SQLite pairs a database with its log by name alone, so a log left behind would end up beside
  // the fresh store. The path is copied because += appends in place and, unlike /, puts in no
  // separator: "save.db" becomes "save.db-wal".
  EXPECT_FALSE(fs::exists(fs::path(path) += "-wal"));
  // A leftover file reports -2, so it can't be mistaken for the 0 that an absent key reads as.
  check(store.SaveFileExists() ? -2 : store.GetInt("fresh"));
  check(store.SetInt("fresh", 12) ? store.GetInt("fresh") : -1);
}

// Works like SaveWriteRead, but asks the file system whether the file is there and passes 0 as the
// default. Both kinds therefore report the same pair, 0 and then 12, and one expectation serves
// them both.
void PrefWriteRead(const fs::path& path, const std::function<void(int)>& check) {
  PrefStorage store(path);
  EXPECT_FALSE(fs::exists(fs::path(path) += "-wal"));
  check(fs::exists(path) ? -2 : store.GetInt("fresh", 0));
  check(store.SetInt("fresh", 12) ? store.GetInt("fresh", 0) : -1);
}

// Each damage runs against each of these, which is why the damages take the table name as an
// argument.
const Kind kKinds[] = {{"save.db", "kv", SaveWriteRead}, {"prefs.db", "prefs", PrefWriteRead}};

// A valid store of `rows` rows keyed by `keySql` (an SQL expression of i).
void MakeStore(const fs::path& path, const char* table, int rows, const char* keySql) {
  // There is one row even when `rows` is 0, because the recursive query starts from 1 before it
  // tests the limit.
  RawDb raw(path);
  // The shape that several damages below depart from in one respect each. STRICT with ANY keeps a
  // value in the type it was given, so the text '1' stays text, and WITHOUT ROWID keeps the rows
  // in the tree of the primary key, sorted by key.
  raw.Exec(std::string("CREATE TABLE ") + table +
           "(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT, WITHOUT ROWID");
  // Each i serves as both key and value, so a test can tell the value from the key: with the keys
  // of MakeOrderedStore, i = 4 gives "k0004" holding 4.
  raw.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
           ") INSERT INTO " + table + " SELECT " + keySql + ", 'int', i FROM n");
}

// Enough rows to span several pages.
void MakeFullStore(const fs::path& path, const char* table) {
  MakeStore(path, table, 400, "'key' || i");
  // Every second row gets a text of 200 characters: 200 rows of 200 bytes are 40,000 bytes, about
  // ten pages of 4096 at the least. The type changes along with the value so that the two still
  // agree.
  RawDb(path).Exec(std::string("UPDATE ") + table +
                   " SET value = printf('%.200c', 'x'), type = 'string' WHERE value % 2 = 0");
}

// Short fixed-width keys in order, so a key can be overwritten in place.
void MakeOrderedStore(const fs::path& path, const char* table) { MakeStore(path, table, 40, "printf('k%04d', i)"); }

// One way to spoil a store. `make` gets a path where nothing exists yet and leaves the damaged
// entry there, for whichever table name the kind uses.
struct Damage {
  const char* name;
  std::function<void(const fs::path&, const char* table)> make;
  // Set when `make` also writes a log whose bytes must turn up beside the backup. False only skips
  // that comparison; companions may still appear.
  bool withWal = false;
};

const Damage kDamages[] = {
    {"garbage bytes", [](const fs::path& p, const char*) { WriteBytes(p, std::string(8192, '\x5a')); }},
    {"garbage bytes with a log beside them",
     [](const fs::path& p, const char*) {
       WriteBytes(p, "not a database at all");
       // The log is junk too, and has to move together with the file it belongs to.
       WriteBytes(fs::path(p) += "-wal", std::string(4096, '\x01'));
     },
     true},
    {"only the header left",
     [](const fs::path& p, const char* table) {
       MakeFullStore(p, table);
       // The header of an SQLite database is 100 bytes long, so the file still looks like a
       // database but its first page is cut short.
       fs::resize_file(p, 100);
     }},
    {"cut off halfway",
     [](const fs::path& p, const char* table) {
       MakeFullStore(p, table);
       // Half of a whole number of 4096-byte pages is a multiple of 2048, so the extra 1000 bytes
       // put the cut inside a page, not on a boundary.
       fs::resize_file(p, fs::file_size(p) / 2 + 1000);
     }},
    {"a broken page",
     [](const fs::path& p, const char* table) {
       MakeFullStore(p, table);
       std::string bytes = ReadBytes(p);
       const std::size_t pageSize = 4096;
       // SQLite counts pages from 1, so offset 2 * 4096 = 8192 is the start of page 3. The 64
       // bytes cover that page's own header, while page 1 with the schema stays intact and the
       // file keeps its length.
       for (std::size_t i = 0; i < 64; ++i) bytes[2 * pageSize + i] = '\xff';
       WriteBytes(p, bytes);
     }},
    {"a table of another shape",
     [](const fs::path& p, const char* table) {
       RawDb(p).Exec(std::string("CREATE TABLE ") + table + "(key TEXT, value INTEGER)");
     }},
    {"a table that does not keep types",
     [](const fs::path& p, const char* table) {
       // The columns and the key match MakeStore's table; only STRICT and the ANY on `value` are
       // gone.
       RawDb(p).Exec(std::string("CREATE TABLE ") + table +
                     "(key TEXT PRIMARY KEY, type TEXT NOT NULL, value) WITHOUT ROWID");
     }},
    {"a table keyed by row number",
     [](const fs::path& p, const char* table) {
       // Only WITHOUT ROWID is gone, so SQLite stores the rows by a hidden number and keeps the
       // key in a separate index.
       RawDb(p).Exec(std::string("CREATE TABLE ") + table +
                     "(key TEXT PRIMARY KEY, type TEXT NOT NULL, value ANY) STRICT");
     }},
    {"a view in the table's place",
     [](const fs::path& p, const char* table) {
       // The view offers the three expected columns and a plausible row, so looking at column
       // names or reading a row would not tell it from the table.
       RawDb(p).Exec(std::string("CREATE VIEW ") + table + " AS SELECT 'k' AS key, 'int' AS type, 1 AS value");
     }},
    {"a schema format SQLite cannot read",
     [](const fs::path& p, const char* table) {
       MakeFullStore(p, table);
       std::string bytes = ReadBytes(p);
       // Offset 47 is the last byte of the header's four-byte, big-endian schema format, so the
       // number becomes 7, above the highest format SQLite knows.
       bytes[47] = '\x07';
       WriteBytes(p, bytes);
     }},
    {"rows out of key order (a check of pages alone passes it)",
     [](const fs::path& p, const char* table) {
       MakeOrderedStore(p, table);
       // Same length, so every page stays well formed; only the order breaks.
       std::string bytes = ReadBytes(p);
       std::size_t at = bytes.find("k0010");
       // A fatal assertion returns only from this lambda; the test that called it carries on.
       ASSERT_NE(at, std::string::npos);
       // The row stays between k0009 and k0011 although k0990 sorts after k0040, the last key, so
       // a search by key can go astray.
       bytes.replace(at, 5, "k0990");
       WriteBytes(p, bytes);
       RawDb raw(p);
       std::string quick;
       // A sound result is a single row saying "ok". The callback keeps the text of the last row
       // it is given.
       sqlite3_exec(
           raw.Handle(), "PRAGMA quick_check",
           [](void* out, int, char** v, char**) {
             *static_cast<std::string*>(out) = v[0] ? v[0] : "";
             // Anything but 0 would make sqlite3_exec abort the query.
             return 0;
           },
           &quick, nullptr);
       EXPECT_EQ(quick, "ok") << "the damage is one the quick check misses";
     }},
    {"a pipe in the file's place", [](const fs::path& p, const char*) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
    {"a link to the null device", [](const fs::path& p, const char*) { fs::create_symlink("/dev/null", p); }},
    {"a link that leads nowhere",
     [](const fs::path& p, const char*) { fs::create_symlink(fs::path(p) += ".gone", p); }},
    {"a folder in the file's place", [](const fs::path& p, const char*) { fs::create_directory(p); }},
    {"a readable database without our table",
     [](const fs::path& p, const char*) {
       // Nothing is wrong with the file as a database; only its schema gives it away.
       RawDb(p).Exec("CREATE TABLE other(a, b); INSERT INTO other VALUES (1, 2)");
     }},
    {"our table renamed",
     [](const fs::path& p, const char* table) {
       MakeOrderedStore(p, table);
       // All the rows survive under a name the store does not look for.
       RawDb(p).Exec(std::string("ALTER TABLE ") + table + " RENAME TO renamed");
     }},
    {"our table and another",
     [](const fs::path& p, const char* table) {
       MakeOrderedStore(p, table);
       // The store's own table is untouched here, so the extra table alone must be enough to
       // refuse the file.
       RawDb(p).Exec("CREATE TABLE extra(a)");
     }},
    {"an index we did not make",
     [](const fs::path& p, const char* table) {
       MakeOrderedStore(p, table);
       RawDb(p).Exec(std::string("CREATE INDEX odd ON ") + table + "(type)");
     }},
    {"a trigger that never ends and rewrites the wallet",
     [](const fs::path& p, const char* table) {
       MakeOrderedStore(p, table);
       // Creating the trigger runs nothing. It would fire on the first UPDATE of the table, count
       // rows without end and, if it ever got past that, set the wallet to 424242.
       RawDb(p).Exec(std::string("CREATE TRIGGER forever AFTER UPDATE ON ") + table +
                     " BEGIN SELECT count(*) FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                     "SELECT i FROM n); UPDATE " +
                     table + " SET value = 424242 WHERE key = 'wallet'; END");
     }},
    {"a header byte that makes the file read-only",
     [](const fs::path& p, const char* table) {
       MakeOrderedStore(p, table);
       // In this mode no log holds pages back, so the bytes read next are the whole database.
       RawDb(p).Exec("PRAGMA journal_mode = DELETE");
       std::string bytes = ReadBytes(p);
       // Offset 18 is the header's write version. SQLite opens a file with a write version it
       // doesn't know for reading only, so reads would work and saves would fail.
       bytes[18] = '\xff';
       WriteBytes(p, bytes);
     }},
};

// Runs each damage on each kind in a folder of its own: the bytes are recorded first, then the
// store is opened and used, and afterwards the warning, the values and the backup are compared.
TEST(storage_DamagedFile, IsSetAsideAndReplacedByAFreshStore) {
  for (const Kind& kind : kKinds) {
    for (const Damage& damage : kDamages) {
      SCOPED_TRACE(std::string(kind.file) + ", " + damage.name);
      TempDir dir;
      const fs::path path = dir / kind.file;
      damage.make(path, kind.table);
      // symlink_status looks at the link itself, not at its target. Only plain files are read
      // here, because opening a pipe that has no writer would block.
      const bool plainFile = fs::is_regular_file(fs::symlink_status(path));
      const std::string original = plainFile ? ReadBytes(path) : std::string();
      // Read before the store opens, since opening is what moves the log away.
      const std::string originalWal = ReadBytes(fs::path(path) += "-wal");
      Warnings warnings;

      std::vector<int> seen;
      kind.writeAndRead(path, [&](int v) { seen.push_back(v); });

      // Exactly one, although the store goes on to be read and written after the damage is found.
      EXPECT_EQ(warnings.Count(std::string(kind.file) + " is damaged"), 1);
      EXPECT_EQ(seen, (std::vector<int>{0, 12})) << "opening leaves no file behind; a fresh store then works";
      // The backup and its companions share one name, so it opens as it was.
      std::vector<std::string> backups = dir.Entries(std::string(kind.file) + ".damaged-");
      // The checks below take the first entry for the main file. In name order it comes before its
      // companions, whose names are the same plus a suffix.
      ASSERT_FALSE(backups.empty());
      if (plainFile) {
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of raw bytes.
        EXPECT_TRUE(ReadBytes(dir / backups[0]) == original) << "the backup keeps the damaged bytes";
      } else {
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(dir / backups[0]))) << "the odd entry itself is moved";
      }
      for (std::size_t i = 1; i < backups.size(); ++i) {
        EXPECT_TRUE(backups[i] == backups[0] + "-wal" || backups[i] == backups[0] + "-shm") << backups[i];
      }
      if (damage.withWal) {
        EXPECT_TRUE(ReadBytes(dir / (backups[0] + "-wal")) == originalWal);
      }
    }
  }
}

// A row of a kind we never write is damage, not a zero to write over: the file is
// set aside as it was, and the fresh one starts with the rows that were sound.
TEST(storage_DamagedFile, ARowWeNeverWriteSetsTheFileAsideAndKeepsTheSoundRows) {
  // SQLite accepts all three changes, because an ANY column takes a blob or text as readily as a
  // number. The mismatch is between the value and what its `type` says, or in a type name that is
  // not ours.
  for (const char* change :
       {"UPDATE prefs SET value = x'00ff' WHERE key = 'k0003'", "UPDATE prefs SET type = 'blob' WHERE key = 'k0003'",
        "UPDATE prefs SET value = 'text' WHERE key = 'k0003'"}) {
    SCOPED_TRACE(change);
    TempDir dir;
    const fs::path path = dir / "prefs.db";
    MakeOrderedStore(path, "prefs");
    RawDb(path).Exec(change);
    Warnings warnings;
    PrefStorage store(path);
    // The rows hold 1 to 40, so -7 can only be the default: the bad row was dropped, not
    // converted.
    EXPECT_EQ(store.GetInt("k0003", -7), -7);
    EXPECT_EQ(store.GetInt("k0004", -7), 4) << "a sound row is kept";
    EXPECT_EQ(warnings.Count("prefs.db is damaged"), 1);
    std::vector<std::string> backups = dir.Entries("prefs.db.damaged-");
    ASSERT_FALSE(backups.empty());
    // All 40, so the bad row is still there too and nothing was removed before the file was set
    // aside.
    EXPECT_EQ(RawDb(dir / backups[0]).Count("SELECT COUNT(*) FROM prefs"), 40) << "the backup holds every row";
    store.Reread();
    EXPECT_EQ(store.GetInt("k0010", -7), 10) << "the fresh file holds the sound rows";
  }
}

// The same name is damaged twice, so the second backup must find a name of its own and not replace
// the first.
TEST(storage_DamagedFile, EachDamageKeepsItsOwnBackup) {
  TempDir dir;
  Warnings warnings;
  for (const char* bytes : {"first damaged file", "second damaged file"}) {
    WriteBytes(dir / "save.db", bytes);
    SaveStorage store(dir / "save.db");
    // The name is free again, so the next round writes a new file and not over an old store.
    EXPECT_FALSE(store.SaveFileExists());
  }
  std::vector<std::string> backups = dir.Entries("save.db.damaged-");
  ASSERT_EQ(backups.size(), 2u);
  std::vector<std::string> contents = {ReadBytes(dir / backups[0]), ReadBytes(dir / backups[1])};
  // The order of the backup names need not be the order they were made in, so the contents are
  // sorted before comparing.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
  EXPECT_EQ(warnings.Count("save.db is damaged"), 2);
}

// SQLite itself treats a file of zero bytes as a valid database with no tables.
TEST(storage_DamagedFile, AnEmptyFileIsAnEmptyStoreNotDamage) {
  TempDir dir;
  Warnings warnings;
  WriteBytes(dir / "save.db", "");
  SaveStorage store(dir / "save.db");
  // The file stays where it is and counts as existing, whereas a damaged one is moved away and
  // reads as absent.
  EXPECT_TRUE(store.SaveFileExists());
  EXPECT_TRUE(store.SetLong("wallet", 5));
  EXPECT_EQ(store.GetLong("wallet"), 5);
  EXPECT_EQ(dir.Entries("save.db.damaged-"), std::vector<std::string>{});
  EXPECT_EQ(warnings.Lines(), std::vector<std::string>{});
}

}  // namespace

namespace {

// No statement runs for ever: an endless query stops on the connection's budget.
TEST(storage_DamagedFile, AnEndlessStatementStopsOnItsBudget) {
  TempDir dir;
  RawDb raw(dir / "x.db");
  engine::storage_detail::StatementBudget budget;
  engine::storage_detail::LimitStatements(raw.Handle(), budget);
  const auto start = std::chrono::steady_clock::now();
  // count(*) gives its row only after the last input row, which never comes, so the statement has
  // to be stopped while it is still working on its first result.
  const int rc = sqlite3_exec(raw.Handle(),
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n",
                              nullptr, nullptr, nullptr);
  // The code SQLite returns for a statement that was interrupted, as opposed to one that failed.
  EXPECT_EQ(rc, SQLITE_INTERRUPT);
  // A loose upper limit that only tells a stop from a hang. The steady clock is not affected by
  // changes to the system time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(sqlite3_exec(raw.Handle(), "SELECT 1", nullptr, nullptr, nullptr), SQLITE_OK) << "the next starts afresh";
}

}  // namespace
