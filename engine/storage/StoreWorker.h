#pragma once
// The stores' writer: saves, preferences and score reports run here, one after
// another in the order they were posted, so no wait for a file another process
// holds falls on a frame. Each job is its own all-or-nothing write.
//
//   SetBackground(on)   jobs run on a thread of its own (on), or at once in Post (off:
//                       tests, tools)
//   Post(job)           runs `job` after every earlier one; its result when run at once,
//                       true when queued
//   Flush()             waits until every posted job has run
//   FlushWithin(wait)   the same for at most `wait`; false when jobs are still to run
//   Deliver()           says the log lines the thread's jobs wrote, on the caller's thread
//                       and in their order (called once a frame, so they reach the trace
//                       between frames); a job run at once says its lines at once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class StoreWorker {
 public:
  StoreWorker() = default;
  ~StoreWorker();
  StoreWorker(const StoreWorker&) = delete;
  StoreWorker& operator=(const StoreWorker&) = delete;

  void SetBackground(bool on);
  bool Background() const { return background_; }
  bool Post(std::function<bool()> job);
  void Flush();
  bool FlushWithin(std::chrono::milliseconds wait);
  void Deliver();
  // Whether the thread is running this job (for the thread's own checks).
  bool OnWorker() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Loop();
  void Stop();
  bool background_ = false;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<bool()>> jobs_;
  bool running_ = false;  // a job taken off the queue and not yet done
  bool quit_ = false;
  std::vector<Log::HeldLine> held_;  // under mutex_
};

}  // namespace engine
