#pragma once
// Proves submitted runs: a pool of workers, each taking pending runs from the store
// and playing their replay on the game's own headless build in a process of its own
// (the game's state is the process's; a hostile replay can take down only its own
// playback), held to a time limit. A run is accepted when the playback's results equal
// its claim in every value; otherwise it is refused with the first value that differs.
//
//   Verifier(store, gameBinary, workers)     starts the workers
//   Wake()                                   a run was added: a worker looks now
//   verified(), busySeconds(), playbackCpuSeconds()
//                                            how many were proved, the wall time and the
//                                            playbacks' CPU time they took
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Store.h"

namespace zanshin::server {

// The first difference between a claim and what the playback computed, or empty.
std::string ClaimDifference(const nlohmann::json& claim, const nlohmann::json& results);

class Verifier {
 public:
  Verifier(Store& store, std::string gameBinary, int workers, double timeLimitSeconds = 60.0);
  ~Verifier();
  void Wake();
  long long verified() const { return verified_; }
  double busySeconds() const { return busyMicros_ / 1e6; }
  // The CPU the playbacks took (user and system, every worker's processes together).
  double playbackCpuSeconds() const { return childMicros_ / 1e6; }

 private:
  void Work(int index);
  // Plays one run; fills the verdict.
  void Verify(long long id, const std::string& worker);

  Store& store_;
  std::string game_;
  double timeLimit_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> verified_{0}, busyMicros_{0}, childMicros_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  long long wakes_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace zanshin::server
