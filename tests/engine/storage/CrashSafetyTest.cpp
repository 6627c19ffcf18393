// A process killed while it saves a record leaves either the previous record or
// the new one, never a mix of both.
#include "engine/storage/SaveStorage.h"

#include "StorageTestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

namespace {

using engine::SaveStorage;
using storage_test::TempDir;
using storage_test::Warnings;

constexpr int kKeys = 60;

std::string KeyName(int i) { return "counter_" + std::to_string(i); }

// The child: continues from the stored record and saves records whose keys all
// hold the same counter, as fast as it can, until it is killed. It reports on the
// pipe once its first record is committed.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& file, int readyFd) {
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  SaveStorage store(file);
  std::int64_t counter = store.HasKey(KeyName(0)) ? store.GetLong(KeyName(0)) : 0;
  bool reported = false;
  for (;;) {
    ++counter;
    auto batch = store.BeginBatch();
    for (int i = 0; i < kKeys; ++i) batch.SetLong(KeyName(i), counter);
    if (!batch.Commit()) _exit(2);
    if (!reported) {
      char byte = 1;
      if (write(readyFd, &byte, 1) != 1) _exit(3);
      reported = true;
    }
  }
}

TEST(storage_SaveStorageCrash, KilledMidSaveLeavesAWholeRecord) {
  TempDir dir;
  Warnings warnings;
  const auto file = dir / "save.db";
  std::random_device seedSource;
  const unsigned seed = seedSource();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayMicros(0, 20000);

  std::int64_t previous = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveUntilKilled(file, fds[1]);
    }
    close(fds[1]);
    char byte = 0;
    ASSERT_EQ(read(fds[0], &byte, 1), 1) << "the child never committed a record";
    close(fds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;

    SaveStorage store(file);
    std::int64_t first = store.GetLong(KeyName(0));
    for (int i = 1; i < kKeys; ++i) ASSERT_EQ(store.GetLong(KeyName(i)), first) << KeyName(i);
    // The record from before this child is never lost, and this child committed one.
    EXPECT_GT(first, previous);
    previous = first;
  }
  EXPECT_EQ(warnings.Lines(), std::vector<std::string>{});
}

}  // namespace
