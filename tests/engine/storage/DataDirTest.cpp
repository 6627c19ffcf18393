/*
 * Checks where the stores live: how the default folder follows from the environment, when folders
 * and files come into being, what a change of folder does to open stores, and which permissions
 * they get. Storage is reached through static calls and so is shared by the whole process. For
 * that reason the fixture closes it after each test, and the last test, which has no fixture,
 * closes it and puts the default folder back itself. The umask and the environment are shared in
 * the same way and are restored too.
 */
#include "engine/storage/Storage.h"

#include "StorageTestSupport.h"

#include <optional>

namespace {

namespace fs = std::filesystem;
using storage_test::TempDir;
using storage_test::Warnings;

// Sets or clears an environment variable for one scope.
class EnvVar {
 public:
  // A null `value` removes the variable, which is not the same as setting it to an empty string;
  // the cases below need both.
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may become invalid once the variable
    // is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // An empty `old_` means the variable did not exist, so it is removed again and not left behind
  // as an empty string.
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  // A copy would restore the variable a second time, possibly after someone else had set it.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  // Kept as a pointer, so the name must outlive the object; the uses here pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(storage_DataDir, DefaultFollowsTheUsersDataFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all fall back to
  // .local/share under HOME.
  const Case cases[] = {
      {"/srv/xdg", "/home/a", "/srv/xdg/zanshin"},
      {nullptr, "/home/a", "/home/a/.local/share/zanshin"},
      {"", "/home/a", "/home/a/.local/share/zanshin"},
      {"relative/xdg", "/home/a", "/home/a/.local/share/zanshin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(engine::Storage::DefaultDataDir(), fs::path(c.expected));
  }
}

class storage_DataDirTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the stores are closed while their folder still
  // exists.
  void TearDown() override { engine::Storage::Close(); }
  TempDir dir;
  Warnings warnings;
};

TEST_F(storage_DataDirTest, TheFirstWriteCreatesTheFolderAndReadsCreateNothing) {
  const fs::path folder = dir / "nested/data";
  ASSERT_TRUE(engine::Storage::SetDataDir(folder));
  EXPECT_FALSE(fs::exists(folder)) << "choosing a folder writes nothing";
  EXPECT_EQ(engine::Storage::Save().GetLong("wallet"), 0);
  EXPECT_FALSE(fs::exists(folder)) << "nor does reading";
  ASSERT_TRUE(engine::Storage::Prefs().SetInt("Difficulty", 0));
  EXPECT_TRUE(fs::is_directory(folder));
  ASSERT_TRUE(engine::Storage::Prefs().DeleteAll());
  // Closed first so that no open store is left holding files in the folder that is about to go.
  // The second half then starts from a folder that exists but is empty.
  engine::Storage::Close();
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Closing forgets the open stores but not the chosen folder.
  EXPECT_EQ(engine::Storage::DataDir(), folder);
  EXPECT_EQ(engine::Storage::Save().File(), folder / "save.db");
  EXPECT_EQ(engine::Storage::Prefs().File(), folder / "prefs.db");

  EXPECT_FALSE(engine::Storage::Save().SaveFileExists());
  EXPECT_EQ(engine::Storage::Save().GetLong("wallet"), 0);
  EXPECT_EQ(engine::Storage::Prefs().GetInt("Difficulty", 0), 0);
  // Asked again after the reads, to show that they did not create the file.
  EXPECT_FALSE(engine::Storage::Save().SaveFileExists());
  EXPECT_TRUE(fs::is_empty(folder));

  engine::Storage::Save().SetLong("wallet", 40);
  EXPECT_TRUE(engine::Storage::Save().SaveFileExists());
  EXPECT_TRUE(fs::exists(folder / "save.db"));
  // Each store creates its own file on its own first write, so saving does not bring the
  // preferences file along.
  EXPECT_FALSE(fs::exists(folder / "prefs.db"));
}

TEST_F(storage_DataDirTest, ChangingTheFolderReopensTheStores) {
  const fs::path a = dir / "a";
  const fs::path b = dir / "b";
  engine::Storage::SetDataDir(a);
  engine::Storage::Save().SetLong("wallet", 1);
  engine::Storage::Prefs().SetInt("Difficulty", 2);

  engine::Storage::SetDataDir(b);
  EXPECT_FALSE(engine::Storage::Save().HasKey("wallet"));
  EXPECT_FALSE(engine::Storage::Prefs().HasKey("Difficulty"));
  engine::Storage::Save().SetLong("wallet", 100);

  engine::Storage::SetDataDir(a);
  EXPECT_EQ(engine::Storage::Save().GetLong("wallet"), 1);
  EXPECT_EQ(engine::Storage::Prefs().GetInt("Difficulty", 0), 2);
  // Setting the same folder again keeps the open stores.
  engine::SaveStorage* before = &engine::Storage::Save();
  // "a/../a" names the same folder in another spelling, so paths have to be compared after
  // normalizing.
  engine::Storage::SetDataDir(dir / "a/../a");
  EXPECT_EQ(&engine::Storage::Save(), before);
  EXPECT_EQ(warnings.Lines(), std::vector<std::string>{});
}

}  // namespace

namespace {

// The player's records are theirs alone, even under a permissive umask: the folders
// the game makes are 0700 and every store (with its logs) 0600.
TEST(storage_DataDir, FoldersAndStoresAreTheOwnersOnlyUnderAnyUmask) {
  TempDir dir;
  // With a umask of 0 the system takes no bits away, so the modes seen below are exactly the ones
  // asked for.
  const mode_t old = ::umask(0);
  const fs::path data = dir / "a" / "b" / "zanshin";
  ASSERT_TRUE(engine::Storage::SetDataDir(data));
  ASSERT_TRUE(engine::Storage::Save().SetLong("wallet", 5));
  ASSERT_TRUE(engine::Storage::Prefs().SetInt("Blood", 1));
  ASSERT_TRUE(engine::Storage::Scores().Add("Highest Score", "ann", 7));
  auto mode = [](const fs::path& p) { return static_cast<int>(fs::status(p).permissions() & fs::perms::all); };
  for (const fs::path& folder : {dir / "a", dir / "a" / "b", data}) EXPECT_EQ(mode(folder), 0700) << folder;
  // Checked while the stores are open, because SQLite normally deletes a log when the last
  // connection closes.
  for (const char* name : {"save.db", "save.db-wal", "prefs.db", "leaderboards.db", "leaderboards.db-wal"})
    EXPECT_EQ(mode(data / name), 0600) << name;
  // Ends the use of the temporary folder before the umask and the default folder are put back for
  // later tests.
  engine::Storage::Close();
  ::umask(old);
  engine::Storage::SetDataDir(engine::Storage::DefaultDataDir());
}

}  // namespace
