// The headless game screen with a full field: the top tier, the player sprinting and
// enemies released as fast as the spawner allows.
#include <benchmark/benchmark.h>

#include "FullField.h"

namespace {

void BM_GameScreenFullField(benchmark::State& state) {
  zanshin::bench::FullField field;
  for (auto _ : state) field.Frame();
  state.counters["enemies"] = static_cast<double>(field.e->FindGameObjectsWithTag("Enemy").size());
}
BENCHMARK(BM_GameScreenFullField)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
