/*
 * Takes pending runs from the store on several threads, plays each replay in a child process and
 * stores the verdict. Work claims a run and passes it to Verify, which writes the replay to a
 * directory of its own, spawns the game, waits within the time limit and has ClaimDifference
 * compare the results with the claim. Threads share wakes_ under the mutex, and the stop flag and
 * totals as atomics. The destructor joins the workers, so it waits for playbacks already under
 * way.
 */
#include "server/Verifier.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

extern char** environ;

namespace zanshin::server {

namespace {

long long Now() { return static_cast<long long>(std::time(nullptr)); }

// Reads at most max bytes; a missing file gives an empty string, because gcount is then 0.
std::string ReadSmall(const std::filesystem::path& p, size_t max) {
  std::ifstream in(p, std::ios::binary);
  std::string s(max, '\0');
  in.read(s.data(), static_cast<std::streamsize>(max));
  s.resize(static_cast<size_t>(in.gcount()));
  return s;
}

// One short printable line, for a reason shown to the submitter.
std::string FirstLine(std::string s) {
  if (auto nl = s.find('\n'); nl != std::string::npos) s.resize(nl);
  // rfind with position 0 tests only the start of the string; the prefix is 9 characters long.
  if (s.rfind("zanshin: ", 0) == 0) s.erase(0, 9);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  if (s.size() > 160) s.resize(160);
  return s;
}

}  // namespace

// The type checks come first because value() throws on anything but an object. The boards' fields
// are compared before the whole so that the reason can name one: a claimed score of 500 against a
// played 450 reads "the replay gives score 450, not the claimed 500". A field missing on both
// sides counts as equal.
std::string ClaimDifference(const nlohmann::json& claim, const nlohmann::json& results) {
  if (!results.is_object()) return "the replay reached no results";
  if (!claim.is_object()) return "the claim is not an object";
  for (const Board& b : kBoards) {
    if (claim.value(b.key, nlohmann::json()) != results.value(b.key, nlohmann::json()))
      return std::string("the replay gives ") + b.key + " " + results.value(b.key, nlohmann::json()).dump() +
             ", not the claimed " + claim.value(b.key, nlohmann::json()).dump();
  }
  // Catches differences outside the board fields, including a key that only one side has.
  if (claim != results) return "the replay's results differ from the claim";
  return {};
}

Verifier::Verifier(Store& store, std::string gameBinary, int workers, double timeLimitSeconds)
    : store_(store), game_(std::move(gameBinary)), timeLimit_(timeLimitSeconds) {
  // The threads use the other members at once, which works because the constructor's body runs
  // after all members are initialized.
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this, i] { Work(i); });
}

Verifier::~Verifier() {
  stop_ = true;
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void Verifier::Wake() {
  {
    std::lock_guard lock(mutex_);
    // Counted under the mutex so that a wake between a worker's empty claim and its wait is not
    // lost: the worker finds wakes_ different from seen and looks again without sleeping.
    ++wakes_;
  }
  wake_.notify_one();
}

void Verifier::Work(int index) {
  // For example 4242/0: the process id tells apart server processes on one database, the index the
  // threads within one.
  const std::string worker = std::to_string(::getpid()) + "/" + std::to_string(index);
  long long seen = 0;
  while (!stop_) {
    std::vector<long long> ids;
    try {
      // One run at a time leaves the rest for other workers. After a DbError ids stays empty, so
      // the loop pauses below before trying again.
      ids = store_.ClaimPending(worker, 1, Now());
    } catch (const DbError& e) {
      std::cerr << "zanshin-server: a worker could not read the runs: " << e.what() << "\n";
    }
    for (long long id : ids) Verify(id, worker);
    if (!ids.empty()) continue;
    // Nothing to do: sleep until a submission wakes us, or look again shortly (another
    // server process sharing the database may have added runs).
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(500), [&] { return stop_ || wakes_ != seen; });
    seen = wakes_;
  }
}

void Verifier::Verify(long long id, const std::string& worker) {
  const auto start = std::chrono::steady_clock::now();
  namespace fs = std::filesystem;
  auto run = store_.ForVerifying(id);
  if (!run) return;
  std::error_code ec;
  std::string tag = worker;
  // A slash would split the directory name: worker 4242/0 with run 17 gets
  // zanshin-verify-4242-0-17.
  std::replace(tag.begin(), tag.end(), '/', '-');
  const fs::path dir = fs::temp_directory_path(ec) / ("zanshin-verify-" + tag + "-" + std::to_string(id));
  // Clears leftovers of the same name, so an old results.json cannot be taken for this run's.
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  const fs::path replayFile = dir / "run.json", resultsFile = dir / "results.json", errFile = dir / "stderr.txt";
  {
    // The block closes the file, which flushes the replay before the game opens it.
    std::ofstream out(replayFile, std::ios::binary);
    out << run->first;
  }
  std::vector<std::string> args = {
      game_,         "--headless", "--replay", replayFile.string(), "--replay-results", resultsFile.string(),
      "--log-level", "error"};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The game's stderr is kept because its first line becomes the reason when no results appear.
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  std::string reason;
  nlohmann::json results;
  bool accepted = false;
  if (posix_spawn(&pid, game_.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    reason = "the server could not start its game";
  } else {
    int status = 0;
    bool done = false;
    while (!done) {
      struct rusage usage {};
      // WNOHANG returns 0 while the child runs, so the loop can watch the clock; wait4 also
      // reports the child's CPU time.
      const pid_t r = ::wait4(pid, &status, WNOHANG, &usage);
      if (r == pid) {
        childMicros_ += usage.ru_utime.tv_sec * 1000000LL + usage.ru_utime.tv_usec + usage.ru_stime.tv_sec * 1000000LL +
                        usage.ru_stime.tv_usec;
        done = true;
        break;
      }
      // The clock started before the files were written, so that time counts too. The child is
      // killed and then reaped, and done stays false, which skips the reading of results.
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > timeLimit_) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        reason = "the replay did not finish in time";
        break;
      }
      ::usleep(2000);
    }
    if (done) {
      // A file over 65536 bytes is cut; a JSON object cut short does not parse, and the run is
      // refused.
      const std::string text = ReadSmall(resultsFile, 1 << 16);
      const nlohmann::json out = nlohmann::json::parse(text, nullptr, false);
      if (out.is_object() && out.contains("results")) {
        results = out["results"];
        // The defaults differ on purpose: with both frames missing, 0 is not -1 and the run is
        // refused.
        if (out.value("resultFrame", 0LL) != out.value("endFrame", -1LL))
          reason = "the replay reached no results at its last frame";
        else
          reason = ClaimDifference(run->second, results);
        accepted = reason.empty();
      } else {
        const std::string err = FirstLine(ReadSmall(errFile, 4096));
        reason = err.empty() ? "the replay could not be played" : err;
      }
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  fs::remove_all(dir, ec);
  try {
    store_.Verdict(id, accepted, reason, results, Now());
  } catch (const DbError& e) {
    std::cerr << "zanshin-server: run " << id << "'s verdict could not be stored: " << e.what() << "\n";
    return;
  }
  // Reached only once the verdict is stored, and counts refused runs as well as accepted ones.
  ++verified_;
  busyMicros_ +=
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace zanshin::server
