#pragma once
// --frame-stats: times every frame (wall and this thread's CPU) and its phases, notes
// frames over a budget in the trace, and writes a JSON report:
//   {"frames": [{"frame", "wallUs", "cpuUs", "drawCalls", "phasesUs": {...}}...],
//    "summary": {"frames", "wallUs": {p50, p99, max, maxFrame}, "cpuUs": {...},
//                "drawCalls": {...}, "phasesUs": {phase: {p50, p99, max}},
//                "wallTotalMs", "cpuTotalMs", "firstFrameEndMs"}}
// The frames are streamed to the file as they end (a long run holds only the numbers
// its percentiles need, not the report); the summary closes it at the end of the run.
#include <array>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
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
  ~FrameStats() override;

  // Starts the report's file. False when it cannot be written.
  bool Open(const std::string& path);
  // The app's frame starts (before its events and scripted input): the frame's time
  // counts from here.
  void OpenFrame();
  void FrameBegins() override;
  void PhaseEnds(FramePhase phase) override;
  // Closes the frame the engine just ran; `frame` is its number, `drawCalls` what it drew.
  void FrameEnds(long long frame, int drawCalls = 0);
  // Writes the summary and closes the file. False when the file could not be written.
  bool Finish();

  long long frames() const { return static_cast<long long>(frameNumbers_.size()); }
  nlohmann::json Summary() const;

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
  std::array<double, kPhases> phasesUs_{};
  // One entry per frame, for the percentiles.
  std::vector<long long> frameNumbers_;
  std::vector<double> wallUs_, cpuUs_, drawCalls_;
  std::array<std::vector<double>, kPhases> phaseUs_;
  std::unique_ptr<std::ofstream> out_;
  std::string line_;
};

}  // namespace engine
