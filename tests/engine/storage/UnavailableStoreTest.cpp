// A store file that is whole but out of reach (held by another process, a log
// that cannot be made) is never set aside, never read as zeros and never written
// over; a record is read in one transaction or not at all.
#include "engine/storage/SaveStorage.h"

#include "StorageTestSupport.h"

#include <chrono>

namespace {

using engine::SaveStorage;
using engine::storage_detail::IsDamage;
using storage_test::RawDb;
using storage_test::ReadBytes;
using storage_test::TempDir;
using storage_test::Warnings;
namespace fs = std::filesystem;

void MakeRecord(const fs::path& path) {
  SaveStorage store(path);
  auto batch = store.BeginBatch();
  for (int i = 0; i < 29; ++i) batch.SetLong("stat" + std::to_string(i), 1000 + i);
  ASSERT_TRUE(batch.Commit());
}

// Another process's exclusive hold on the file, for as long as this lives.
class Holder {
 public:
  explicit Holder(const fs::path& path) : raw_(path) {
    raw_.Exec("PRAGMA locking_mode = EXCLUSIVE");
    raw_.Exec("BEGIN EXCLUSIVE");
    raw_.Exec("UPDATE kv SET value = value WHERE key = 'stat0'");
  }
  ~Holder() { raw_.Exec("ROLLBACK"); }

 private:
  RawDb raw_;
};

TEST(storage_Unavailable, OnlyDamageFoundInsideTheFileCountsAsDamage) {
  struct Case {
    int rc;
    bool damage;
  };
  const Case cases[] = {
      {SQLITE_CORRUPT, true},         {SQLITE_NOTADB, true},         {SQLITE_FORMAT, true},
      {SQLITE_CANTOPEN, false},       {SQLITE_PERM, false},          {SQLITE_READONLY, false},
      {SQLITE_BUSY, false},           {SQLITE_LOCKED, false},        {SQLITE_FULL, false},
      {SQLITE_IOERR, false},          {SQLITE_IOERR_SHMOPEN, false}, {SQLITE_READONLY_CANTINIT, false},
      {SQLITE_CANTOPEN_ISDIR, false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDamage(c.rc), c.damage) << sqlite3_errstr(c.rc);
}

TEST(storage_Unavailable, AHeldFileReadsAsUnavailableOnceAndIsLeftWhole) {
  TempDir dir;
  const fs::path path = dir / "save.db";
  MakeRecord(path);
  Warnings warnings;
  {
    Holder holder(path);
    const std::string before = ReadBytes(path);
    const auto start = std::chrono::steady_clock::now();
    SaveStorage store(path);
    SaveStorage::Record record = store.ReadRecord();
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(record.Whole());
    EXPECT_LT(waited, std::chrono::seconds(4)) << "one bounded wait, not one per key";
    EXPECT_FALSE(store.SetLong("stat0", 0)) << "a held file takes no write";
    EXPECT_TRUE(store.SaveFileExists());
    EXPECT_EQ(dir.Entries("save.db.damaged-"), std::vector<std::string>{});
    EXPECT_TRUE(ReadBytes(path) == before);
    EXPECT_EQ(warnings.Lines().size(), 1u) << "said once";
  }
  // Released: the same store reads the whole record.
  SaveStorage store(path);
  SaveStorage::Record record = store.ReadRecord();
  ASSERT_TRUE(record.Whole());
  for (int i = 0; i < 29; ++i) EXPECT_EQ(record.GetLong("stat" + std::to_string(i)), 1000 + i);
}

TEST(storage_Unavailable, ALogPathThatIsAFolderLeavesTheGoodFileInPlace) {
  TempDir dir;
  const fs::path path = dir / "save.db";
  MakeRecord(path);
  const std::string before = ReadBytes(path);
  fs::create_directory(fs::path(path) += "-wal");
  Warnings warnings;
  {
    SaveStorage store(path);
    EXPECT_FALSE(store.ReadRecord().Whole());
    EXPECT_FALSE(store.SetLong("stat0", 0));
    EXPECT_FALSE(store.SetLong("stat1", 0));
  }
  EXPECT_EQ(dir.Entries("save.db.damaged-"), std::vector<std::string>{});
  EXPECT_TRUE(ReadBytes(path) == before);
  EXPECT_EQ(warnings.Count("save.db"), 1) << "said once, naming the file";

  fs::remove(fs::path(path) += "-wal");
  SaveStorage store(path);
  EXPECT_EQ(store.ReadRecord().GetLong("stat5"), 1005);
}

TEST(storage_Unavailable, ARecordIsReadFromOneCommit) {
  // A write landing between two reads of one record would mix old and new values;
  // the record's one transaction sees one commit only.
  TempDir dir;
  const fs::path path = dir / "save.db";
  MakeRecord(path);
  SaveStorage store(path);
  SaveStorage::Record record = store.ReadRecord();
  {
    SaveStorage other(path);
    auto batch = other.BeginBatch();
    for (int i = 0; i < 29; ++i) batch.SetLong("stat" + std::to_string(i), 7);
    ASSERT_TRUE(batch.Commit());
  }
  for (int i = 0; i < 29; ++i) EXPECT_EQ(record.GetLong("stat" + std::to_string(i)), 1000 + i);
  SaveStorage::Record later = store.ReadRecord();
  for (int i = 0; i < 29; ++i) EXPECT_EQ(later.GetLong("stat" + std::to_string(i)), 7);
}

}  // namespace
