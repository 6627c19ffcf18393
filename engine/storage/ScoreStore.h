#pragma once
// Scores reported to named boards by named players, every report kept with its
// UTC date, in one SQLite file:
//
//   reports(board TEXT, player TEXT, value INTEGER, reported TEXT) STRICT
//   reported: "YYYY-MM-DDTHH:MM:SSZ", so dates sort as text
//
// A player's standing on a board is their best (highest) value there; the rank
// counts the players with a better best, plus one (equal bests share a rank).
// Only what the boards need is kept: each player's best of all time on each board,
// and of the last days their best of each day and their latest reports (kKeepDays,
// kKeepRecent); the rest is deleted as reports come in (and from an older, larger
// file when it opens).
//
// Board and player names are outside input and only ever bound, never spliced
// into SQL. Reads never create the file; the first report does. A damaged file
// (what SQLite finds inside it, a wrong table, or no file in its place) is set
// aside as "<name>.damaged-<UTC time>" and a fresh one started; a file out of
// reach (locked, unreadable, read-only disk) is left as it is, reads find
// nothing and reports fail, said once until it works. Nothing throws. Called
// from the main thread and the stores' worker (each call holds the store's lock);
// OpenInBackground lends the store to a worker of its own until the next call.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/storage/KvFile.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class ScoreStore {
 public:
  struct Standing {
    std::int64_t value = 0;
    std::int32_t rank = 0;
  };
  struct Best {
    std::string player;
    std::int64_t value = 0;
  };

  explicit ScoreStore(std::filesystem::path file);
  ~ScoreStore();
  ScoreStore(const ScoreStore&) = delete;
  ScoreStore& operator=(const ScoreStore&) = delete;

  const std::filesystem::path& File() const { return file_; }

  // Whether reports can be stored: opens the file, creating it when missing.
  bool Open();
  // As Open(), but waits at most `wait` for an opening begun in the background:
  // nothing when it is still going on (ask again later).
  std::optional<bool> OpenWithin(std::chrono::milliseconds wait);
  // Starts Open() on a worker thread, so creating the file and waiting for the disk
  // stay off the caller's frame. Every later call waits for the worker first; the
  // next Open() answers with its outcome, and the warnings it had are logged then,
  // from the caller's thread, as if the opening had happened inside that call.
  void OpenInBackground();
  // Starts the worker OpenInBackground hands its work to, idle until then, so the
  // thread's own start (a tenth of a millisecond) happens at a quieter moment than
  // the frame that signs in. Opens nothing.
  void PrepareWorker();
  // Stores one report dated `when`; false when it could not be stored now (the file
  // held by another process): it is kept, and stored with a later report.
  bool Add(std::string_view board, std::string_view player, std::int64_t value, std::time_t when = std::time(nullptr));
  // The player's best and rank among the reports dated at or after `since`
  // (every report when not given); nothing when the player has none.
  std::optional<Standing> StandingOf(std::string_view board, std::string_view player,
                                     std::optional<std::time_t> since = std::nullopt);
  // The best `count` players on a board, best first (ties by name).
  std::vector<Best> Top(std::string_view board, int count, std::optional<std::time_t> since = std::nullopt);

  // What is kept beside each player's best of all time on a board: of the last
  // kKeepDays before the newest report, the best of each day and the kKeepRecent latest.
  static constexpr int kKeepDays = 8;
  static constexpr int kKeepRecent = 50;

  // "YYYY-MM-DDTHH:MM:SSZ" for a moment.
  static std::string DateOf(std::time_t when);

 private:
  enum class Opened { Yes, NoFile, Failed };
  Opened Connect(bool create);
  // SQLITE_OK or the code that stopped it; `why` says what.
  int TryConnect(bool create, std::string& why);
  void Disconnect();
  bool SetAside(std::string_view why);
  // Runs a statement against the open file, setting a damaged file aside.
  template <class Fn>
  bool Run(std::string_view what, bool create, Fn&& fn);
  void WarnOnce(std::string_view text);
  void Warn(std::string line);
  // Waits for a background opening; its outcome, once. With a limit, false when the
  // opening is still going on after it (nothing settled).
  std::optional<Opened> Settle();
  bool SettledWithin(std::chrono::milliseconds wait);
  void WorkerLoop();
  struct Unsent {
    std::string board, player;
    std::int64_t value;
    std::time_t when;
  };
  bool Insert(const Unsent& report);
  // Deletes the reports no board needs, of one (board, player) or of all (nullptr).
  int Prune(const std::pair<std::string_view, std::string_view>* only);

  std::filesystem::path file_;
  std::recursive_mutex callMutex_;  // one public call at a time
  storage_detail::StatementBudget budget_;
  std::vector<Unsent> unsent_;  // reports not stored yet, oldest first
  std::chrono::steady_clock::time_point retryAt_{};
  sqlite3* db_ = nullptr;
  // The reports' statements, prepared once per connection (a standing's is costly to
  // compile, and the boards ask for several at once).
  enum Prepared { kInsert, kStanding, kTop, kPrune, kPreparedCount };
  sqlite3_stmt* prepared_[kPreparedCount] = {};
  bool warned_ = false;
  // The worker and its one job; openedInBackground_ is the job's outcome.
  std::thread worker_;
  std::mutex workerMutex_;
  std::condition_variable workerWake_;
  enum class Job { None, Open, Quit } job_ = Job::None;
  bool opening_ = false;   // a job handed over and not yet settled (caller's side)
  bool creating_ = false;  // and the file was not there when it was handed over
  std::optional<Opened> openedInBackground_;
  // While the worker has the store its warnings wait here for the caller's thread.
  bool holdWarnings_ = false;
  std::vector<std::string> heldWarnings_;
};

}  // namespace engine
