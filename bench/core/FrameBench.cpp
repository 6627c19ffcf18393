// The headless frame loop with many active objects, each ticking one component.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

struct Ticker : engine::Component {
  float acc = 0;
  void Update() override { acc += 1.0f; }
};

void BM_HeadlessFrame(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < state.range(0); ++i) e.CreateObject("obj")->AddComponent<Ticker>();
  for (auto _ : state) e.Frame(1.0f / 60.0f);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
