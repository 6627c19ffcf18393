#include "engine/app/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

namespace engine {

FrameStats::FrameStats(double budgetMs, Clock::time_point start) : budgetMs_(budgetMs), start_(start) {
  records_.reserve(8192);
}

double FrameStats::ThreadCpuUs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

void FrameStats::OpenFrame() {
  current_ = Record{};
  frameStart_ = last_ = Clock::now();
  cpuStart_ = ThreadCpuUs();
  opened_ = true;
}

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
  if (i < kPhases) current_.phasesUs[i] += std::chrono::duration<double, std::micro>(now - last_).count();
  last_ = now;
}

void FrameStats::FrameEnds(long long frame) {
  opened_ = false;
  auto now = Clock::now();
  current_.frame = frame;
  current_.wallUs = std::chrono::duration<double, std::micro>(now - frameStart_).count();
  current_.cpuUs = ThreadCpuUs() - cpuStart_;
  if (firstFrameEndMs_ < 0.0) firstFrameEndMs_ = std::chrono::duration<double, std::milli>(now - start_).count();
  records_.push_back(current_);
  if (budgetMs_ > 0.0 && current_.wallUs > budgetMs_ * 1000.0)
    Trace::Emit("frameOverBudget",
                {{"wallMs", current_.wallUs / 1000.0}, {"cpuMs", current_.cpuUs / 1000.0}, {"budgetMs", budgetMs_}});
}

double FrameStats::Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(values.size()));
  size_t i = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
  return values[std::min(i, values.size() - 1)];
}

namespace {
nlohmann::json Summary(const std::vector<double>& v, const std::vector<long long>* frames) {
  nlohmann::json s = {{"p50", FrameStats::Percentile(v, 0.5)}, {"p99", FrameStats::Percentile(v, 0.99)}};
  auto it = std::max_element(v.begin(), v.end());
  s["max"] = it == v.end() ? 0.0 : *it;
  if (frames && it != v.end()) s["maxFrame"] = (*frames)[static_cast<size_t>(it - v.begin())];
  return s;
}
}  // namespace

nlohmann::json FrameStats::Report() const {
  nlohmann::json frames = nlohmann::json::array();
  std::vector<double> wall, cpu;
  std::vector<long long> numbers;
  std::array<std::vector<double>, kPhases> phases;
  for (const Record& r : records_) {
    nlohmann::json p = nlohmann::json::object();
    for (size_t i = 0; i < kPhases; ++i) {
      p[std::string(kFramePhaseNames[i])] = r.phasesUs[i];
      phases[i].push_back(r.phasesUs[i]);
    }
    frames.push_back({{"frame", r.frame}, {"wallUs", r.wallUs}, {"cpuUs", r.cpuUs}, {"phasesUs", std::move(p)}});
    wall.push_back(r.wallUs);
    cpu.push_back(r.cpuUs);
    numbers.push_back(r.frame);
  }
  nlohmann::json phaseSummary = nlohmann::json::object();
  for (size_t i = 0; i < kPhases; ++i) phaseSummary[std::string(kFramePhaseNames[i])] = Summary(phases[i], nullptr);
  double wallTotal = 0.0, cpuTotal = 0.0;
  for (double w : wall) wallTotal += w;
  for (double c : cpu) cpuTotal += c;
  nlohmann::json summary = {{"frames", records_.size()},          {"wallUs", Summary(wall, &numbers)},
                            {"cpuUs", Summary(cpu, &numbers)},    {"phasesUs", std::move(phaseSummary)},
                            {"wallTotalMs", wallTotal / 1000.0},  {"cpuTotalMs", cpuTotal / 1000.0},
                            {"firstFrameEndMs", firstFrameEndMs_}};
  return {{"summary", std::move(summary)}, {"frames", std::move(frames)}};
}

bool FrameStats::Write(const std::string& path) const {
  std::ofstream out(path, std::ios::trunc);
  out << Report().dump(1) << '\n';
  return static_cast<bool>(out);
}

}  // namespace engine
