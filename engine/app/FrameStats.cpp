/*
 * Times each frame in wall-clock and thread CPU microseconds, splits the wall time into phases,
 * and writes one JSON row per frame followed by a summary. A frame runs from OpenFrame or
 * FrameBegins, through PhaseEnds calls that share one moving timestamp, to FrameEnds, which stores
 * the figures and streams the row. Finish then closes the JSON. Open must come before the first
 * FrameEnds, because the row separator depends on how many frames are already stored.
 */
#include "engine/app/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace engine {

FrameStats::FrameStats(double budgetMs, Clock::time_point start) : budgetMs_(budgetMs), start_(start) {}

FrameStats::~FrameStats() = default;

bool FrameStats::Open(const std::string& path) {
  out_ = std::make_unique<std::ofstream>(path, std::ios::trunc);
  // A failed open still leaves out_ set; later writes to it do nothing and Finish returns false.
  if (!*out_) return false;
  *out_ << "{\"frames\": [";
  return static_cast<bool>(*out_);
}

// Counts only the calling thread's CPU time, so a frame must open and end on the same thread for
// the difference to mean anything.
double FrameStats::ThreadCpuUs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

void FrameStats::OpenFrame() {
  phasesUs_ = {};
  frameStart_ = last_ = Clock::now();
  cpuStart_ = ThreadCpuUs();
  opened_ = true;
}

// If OpenFrame already started the clock, the time since then is charged to Events; otherwise the
// frame starts here and Events gets nothing.
void FrameStats::FrameBegins() {
  if (opened_) {
    PhaseEnds(FramePhase::Events);
    return;
  }
  OpenFrame();
  opened_ = false;
}

void FrameStats::PhaseEnds(FramePhase phase) {
  auto now = Clock::now();
  auto i = static_cast<size_t>(phase);
  // Adds rather than assigns, so a phase that ends several times in a frame accumulates.
  if (i < kPhases) phasesUs_[i] += std::chrono::duration<double, std::micro>(now - last_).count();
  last_ = now;
}

namespace {
// A number as JSON writes it (the shortest form that reads back the same).
void AppendNumber(std::string& s, double v) {
  char buf[32];
  // 17 significant digits round-trip every finite double, so this is the fallback when no shorter
  // form reads back equal.
  int n = std::snprintf(buf, sizeof buf, "%.17g", v);
  // Shorter forms first: most timings are short decimals.
  for (int digits = 6; digits < 17; ++digits) {
    char shorter[32];
    int m = std::snprintf(shorter, sizeof shorter, "%.*g", digits, v);
    if (std::strtod(shorter, nullptr) == v) {
      s.append(shorter, static_cast<size_t>(m));
      return;
    }
  }
  s.append(buf, static_cast<size_t>(n));
}
}  // namespace

void FrameStats::FrameEnds(long long frame, int drawCalls) {
  opened_ = false;
  // Time since the last PhaseEnds counts in the wall total but in no phase.
  auto now = Clock::now();
  const double wall = std::chrono::duration<double, std::micro>(now - frameStart_).count();
  const double cpu = ThreadCpuUs() - cpuStart_;
  // A negative value means no frame has ended yet, so only the first one sets it.
  if (firstFrameEndMs_ < 0.0) firstFrameEndMs_ = std::chrono::duration<double, std::milli>(now - start_).count();
  frameNumbers_.push_back(frame);
  wallUs_.push_back(wall);
  cpuUs_.push_back(cpu);
  drawCalls_.push_back(drawCalls);
  for (size_t i = 0; i < kPhases; ++i) phaseUs_[i].push_back(phasesUs_[i]);
  if (out_) {
    line_.clear();
    line_ += frameNumbers_.size() == 1 ? "\n" : ",\n";
    line_ += "{\"frame\": " + std::to_string(frame) + ", \"wallUs\": ";
    AppendNumber(line_, wall);
    line_ += ", \"cpuUs\": ";
    AppendNumber(line_, cpu);
    line_ += ", \"drawCalls\": " + std::to_string(drawCalls) + ", \"phasesUs\": {";
    for (size_t i = 0; i < kPhases; ++i) {
      if (i) line_ += ", ";
      line_ += '"';
      line_ += kFramePhaseNames[i];
      line_ += "\": ";
      AppendNumber(line_, phasesUs_[i]);
    }
    line_ += "}}";
    *out_ << line_;
  }
  if (budgetMs_ > 0.0 && wall > budgetMs_ * 1000.0)
    Trace::Emit("frameOverBudget", {{"wallMs", wall / 1000.0}, {"cpuMs", cpu / 1000.0}, {"budgetMs", budgetMs_}});
}

// Nearest-rank percentile, without interpolation: for 5 values and q 0.5, the rank is ceil(2.5) =
// 3, which is index 2. Takes a copy because it sorts, and the callers' vectors must stay in frame
// order.
double FrameStats::Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size()));
  size_t i = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
  return values[std::min(i, values.size() - 1)];
}

namespace {
nlohmann::json Spread(const std::vector<double>& v, const std::vector<long long>* frames) {
  nlohmann::json s = {{"p50", FrameStats::Percentile(v, 0.5)}, {"p99", FrameStats::Percentile(v, 0.99)}};
  auto it = std::max_element(v.begin(), v.end());
  s["max"] = it == v.end() ? 0.0 : *it;
  // The index of the maximum also finds its frame number, as both vectors grow together; on a tie
  // the earliest frame wins.
  if (frames && it != v.end()) s["maxFrame"] = (*frames)[static_cast<size_t>(it - v.begin())];
  return s;
}
}  // namespace

nlohmann::json FrameStats::Summary() const {
  nlohmann::json phaseSummary = nlohmann::json::object();
  for (size_t i = 0; i < kPhases; ++i) phaseSummary[std::string(kFramePhaseNames[i])] = Spread(phaseUs_[i], nullptr);
  double wallTotal = 0.0, cpuTotal = 0.0;
  for (double w : wallUs_) wallTotal += w;
  for (double c : cpuUs_) cpuTotal += c;
  return {{"frames", frameNumbers_.size()},          {"wallUs", Spread(wallUs_, &frameNumbers_)},
          {"cpuUs", Spread(cpuUs_, &frameNumbers_)}, {"drawCalls", Spread(drawCalls_, &frameNumbers_)},
          {"phasesUs", std::move(phaseSummary)},     {"wallTotalMs", wallTotal / 1000.0},
          {"cpuTotalMs", cpuTotal / 1000.0},         {"firstFrameEndMs", firstFrameEndMs_}};
}

bool FrameStats::Finish() {
  if (!out_) return false;
  *out_ << (frameNumbers_.empty() ? "],\n" : "\n],\n") << "\"summary\": " << Summary().dump(1) << "}\n";
  out_->close();
  // Checked after close, since buffered data may fail to write only then.
  const bool ok = !out_->fail();
  out_.reset();
  return ok;
}

}  // namespace engine
