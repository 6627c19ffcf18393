#pragma once
// --frame-stats: times every frame (wall and this thread's CPU) and its phases, notes
// frames over a budget in the trace, and writes a JSON report at the end of the run:
//   {"frames": [{"frame", "wallUs", "cpuUs", "phasesUs": {...}}...],
//    "summary": {"frames", "wallUs": {p50, p99, max, maxFrame}, "cpuUs": {...},
//                "phasesUs": {phase: {p50, p99, max}}, "firstFrameEndMs"}}
#include <array>
#include <chrono>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/FramePhases.h"

namespace engine {

class FrameStats : public FramePhaseRecorder {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr size_t kPhases = static_cast<size_t>(FramePhase::Count);

  // `budgetMs` > 0: a frame whose wall time passes it emits a "frameOverBudget" event.
  // `start` is when the process began (the first frame's end is reported against it).
  FrameStats(double budgetMs, Clock::time_point start);

  // The app's frame starts (before its events and scripted input): the frame's time
  // counts from here.
  void OpenFrame();
  void FrameBegins() override;
  void PhaseEnds(FramePhase phase) override;
  // Closes the frame the engine just ran; `frame` is its number.
  void FrameEnds(long long frame);

  struct Record {
    long long frame = 0;
    double wallUs = 0.0, cpuUs = 0.0;
    std::array<double, kPhases> phasesUs{};
  };
  const std::vector<Record>& records() const { return records_; }
  nlohmann::json Report() const;
  bool Write(const std::string& path) const;

  // The value below which `q` (0..1) of the sorted `values` lie (nearest rank).
  static double Percentile(std::vector<double> values, double q);

 private:
  static double ThreadCpuUs();
  double budgetMs_;
  Clock::time_point start_;
  Clock::time_point frameStart_, last_;
  double cpuStart_ = 0.0;
  bool opened_ = false;
  double firstFrameEndMs_ = -1.0;
  Record current_;
  std::vector<Record> records_;
};

}  // namespace engine
