/*
 * Runs posted jobs in order, either inside Post or on one thread that stays in Loop. The queue,
 * the running flag and the held log lines share one mutex; wake_ tells the thread of work or
 * quitting, idle_ tells waiters that a job has finished.
 */
#include "engine/storage/StoreWorker.h"

#include <system_error>
#include <utility>

namespace engine {

StoreWorker::~StoreWorker() { Stop(); }

void StoreWorker::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  thread_.join();
  // Loop empties the queue before it quits; clearing the flag lets a later SetBackground(true)
  // start a lasting thread.
  quit_ = false;
}

void StoreWorker::SetBackground(bool on) {
  if (on == background_) return;
  if (!on) {
    Flush();
    Stop();
    background_ = false;
    return;
  }
  try {
    thread_ = std::thread([this] { Loop(); });
    background_ = true;
  } catch (const std::system_error&) {
    background_ = false;  // no thread to be had: jobs run at once
  }
}

bool StoreWorker::Post(std::function<bool()> job) {
  if (!background_) return job();
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

void StoreWorker::Flush() {
  std::unique_lock lock(mutex_);
  // The job in progress has already left the queue, hence running_. A job calling this on its own
  // worker would wait for itself forever.
  idle_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

bool StoreWorker::FlushWithin(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, wait, [this] { return jobs_.empty() && !running_; });
}

void StoreWorker::Deliver() {
  std::vector<Log::HeldLine> lines;
  {
    std::lock_guard lock(mutex_);
    if (held_.empty()) return;
    lines.swap(held_);
  }
  for (const auto& line : lines) Log::Write(line.level, line.text);
}

void StoreWorker::Loop() {
  std::vector<Log::HeldLine> lines;
  Log::HoldOnThisThread(&lines);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
    if (jobs_.empty()) break;  // quitting with nothing left
    std::function<bool()> job = std::move(jobs_.front());
    jobs_.pop_front();
    running_ = true;
    lock.unlock();
    job();
    lock.lock();
    // Moved under the same lock that clears running_, so a Deliver after Flush finds these lines.
    for (auto& line : lines) held_.push_back(std::move(line));
    lines.clear();
    running_ = false;
    idle_.notify_all();
  }
  Log::HoldOnThisThread(nullptr);
}

}  // namespace engine
