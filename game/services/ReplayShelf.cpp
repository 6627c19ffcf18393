/*
 * Serialises a finished run's replay to JSON under a name that sorts by time, which is what lets
 * the pruning find the oldest files. Keep builds the path, waits for the previous write, then
 * starts the new one on another thread, or runs it in place where threads are missing. The mutex
 * guards the one shared future, so within the process writes follow one another and two prunings
 * never overlap.
 */
#include "game/services/ReplayShelf.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <future>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/storage/Storage.h"

namespace zanshin {

namespace {

std::mutex g_mutex;
std::future<void> g_write;

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &tm);
  return text;
}

// Writes the file whole, then lets the oldest go. Runs on the worker.
void Write(const std::filesystem::path& file, const engine::Replay& replay) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  ::chmod(file.parent_path().c_str(), 0700);
  const fs::path tmp = file.string() + ".part";
  {
    std::ofstream out(tmp, std::ios::trunc | std::ios::binary);
    out << engine::ToJson(replay);
    // Flushed before the test, so that a full disk shows up here and not after the rename.
    out.flush();
    if (!out) {
      out.close();
      fs::remove(tmp, ec);
      engine::Log::Warning("Replay: " + file.filename().string() + " could not be written");
      return;
    }
  }
  ::chmod(tmp.c_str(), 0600);
  fs::rename(tmp, file, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return;
  }
  std::vector<fs::path> kept;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("run-", 0) == 0 && it->path().extension() == ".json") kept.push_back(it->path());
  }
  // The UTC stamp has a fixed width, so name order is age order. With 52 files, indexes 0 and 1 go
  // and 50 stay.
  std::sort(kept.begin(), kept.end());
  for (size_t i = 0; i + ReplayShelf::kKeep < kept.size(); ++i) fs::remove(kept[i], ec);
}

}  // namespace

std::filesystem::path ReplayShelf::Folder() { return engine::Storage::DataDir() / "replays"; }

std::filesystem::path ReplayShelf::Keep(engine::Replay replay) {
  const std::filesystem::path file = Folder() / ("run-" + UtcStamp() + "-" + std::to_string(replay.endFrame) + ".json");
  std::lock_guard lock(g_mutex);
  if (g_write.valid()) g_write.wait();
  if (!engine::kThreadsAvailable) {
    Write(file, replay);  // one thread (the browser's page): written here and now
    return file;
  }
  // The path is returned before the file need exist; Wait() tells that the write has ended, not
  // that it succeeded.
  g_write = std::async(std::launch::async, [file, r = std::move(replay)] { Write(file, r); });
  return file;
}

void ReplayShelf::Wait() {
  std::lock_guard lock(g_mutex);
  if (g_write.valid()) g_write.wait();
}

}  // namespace zanshin
