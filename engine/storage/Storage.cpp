/*
 * Picks the data folder and lends out one save, one preference and one score store for the
 * process, each built on first request from the folder then in use. Everything hangs off the
 * single State behind Current(). Changing the folder or closing runs both writers' queues dry
 * before the stores are dropped, so a queued write still lands in the folder it was posted for.
 */
#include "engine/storage/Storage.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <system_error>

namespace engine::Storage {

namespace {

struct State {
  std::optional<std::filesystem::path> dir;
  std::unique_ptr<SaveStorage> save;
  std::unique_ptr<PrefStorage> prefs;
  std::unique_ptr<ScoreStore> scores;
  std::uint64_t generation = 1;
  // Declared last, so they stop (their queues run out) before the stores their jobs use go.
  StoreWorker worker;
  StoreWorker reports;
};

State& Current() {
  static State state;
  return state;
}

// An empty HOME counts as unset; the password database comes next, then the working directory.
std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  // The base directory rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "zanshin";
  }
  return HomeDir() / ".local" / "share" / "zanshin";
}

bool SetDataDir(const std::filesystem::path& dir) {
  State& s = Current();
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(dir, ec);
  if (ec) absolute = dir;
  // With /tmp as working directory, "a/../b" and "/tmp/b" both become "/tmp/b", so the second call
  // keeps the stores open.
  absolute = absolute.lexically_normal();
  // An unset dir differs from every path, so the first call always enters and takes the generation
  // from 1 to 2.
  if (s.dir != absolute) {
    s.worker.Flush();
    s.reports.Flush();
    ++s.generation;
    s.save.reset();
    s.prefs.reset();
    s.scores.reset();
    s.dir = absolute;
  }
  // The folder itself is made by the first write: a run that is refused, or that
  // only reads, leaves nothing behind.
  auto status = std::filesystem::status(absolute, ec);
  // A missing folder passes. The switch above stands even when this returns false.
  if (!ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    Log::Warning("Storage: the data folder " + absolute.string() + " is not a folder");
    return false;
  }
  return true;
}

std::filesystem::path DataDir() {
  State& s = Current();
  return s.dir ? *s.dir : DefaultDataDir();
}

SaveStorage& Save() {
  State& s = Current();
  if (!s.save) s.save = std::make_unique<SaveStorage>(DataDir() / "save.db");
  return *s.save;
}

PrefStorage& Prefs() {
  State& s = Current();
  if (!s.prefs) s.prefs = std::make_unique<PrefStorage>(DataDir() / "prefs.db");
  return *s.prefs;
}

ScoreStore& Scores() {
  State& s = Current();
  if (!s.scores) s.scores = std::make_unique<ScoreStore>(DataDir() / "leaderboards.db");
  return *s.scores;
}

StoreWorker& Worker() { return Current().worker; }
StoreWorker& ReportWorker() { return Current().reports; }
std::uint64_t FolderGeneration() { return Current().generation; }

// Deliver follows Flush so that the last jobs' log lines are said too. Folder and generation stay,
// so the next use reopens the same files.
void Close() {
  State& s = Current();
  s.worker.Flush();
  s.reports.Flush();
  s.worker.Deliver();
  s.reports.Deliver();
  s.save.reset();
  s.prefs.reset();
  s.scores.reset();
}

}  // namespace engine::Storage
