// The screen shatter over a full field: the frame in which the shards are built, the
// frames while they fly, and the plain frame beside them; headless, and with the
// off-screen renderer drawing every frame (the capture and the shards' meshes). And
// the geometry alone, at the game's settings, for impacts in the middle, off centre
// and at the screen's edge.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "FullField.h"
#include "engine/render/Camera.h"
#include "game/effects/ShatterGeometry.h"
#include "game/effects/ShatterManager.h"
#include "game/effects/ShatterSpawner.h"
#include "game/util/Manager.h"

namespace {

using zanshin::Manager;
using zanshin::ShatterManager;

glm::vec3 Impact() { return engine::Camera::main()->ViewportToWorldPoint({0.62f, 0.45f, 0.0f}); }

void ShatterBuildFrame(benchmark::State& state, bool draw) {
  zanshin::bench::FullField field(draw);
  field.HoldSprint();
  field.Fill();
  ShatterManager* m = Manager<ShatterManager>();
  int shards = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 5; ++i) field.Frame();  // the last shatter's removal settles
    state.ResumeTiming();
    m->Shatter(Impact());
    field.Frame();  // the spawner builds here
    shards = m->liveShards();
  }
  state.counters["shards"] = shards;
}

void ShatterFlyingFrame(benchmark::State& state, bool draw) {
  zanshin::bench::FullField field(draw);
  field.HoldSprint();
  field.Fill();
  ShatterManager* m = Manager<ShatterManager>();
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 200 == 0) {  // a fresh shatter every 200 frames, well inside its 4 s
      state.PauseTiming();
      m->Shatter(Impact());
      field.Frame();
      field.Frame();
      state.ResumeTiming();
    }
    field.Frame();
  }
  state.counters["shards"] = m->liveShards();
}

void PlainFrame(benchmark::State& state, bool draw) {
  zanshin::bench::FullField field(draw);
  field.HoldSprint();
  field.Fill();
  for (auto _ : state) field.Frame();
}

void BM_ShatterBuildFrame(benchmark::State& s) { ShatterBuildFrame(s, false); }
void BM_ShatterFlyingFrame(benchmark::State& s) { ShatterFlyingFrame(s, false); }
void BM_PlainFrame(benchmark::State& s) { PlainFrame(s, false); }
void BM_ShatterBuildFrameDrawn(benchmark::State& s) { ShatterBuildFrame(s, true); }
void BM_ShatterFlyingFrameDrawn(benchmark::State& s) { ShatterFlyingFrame(s, true); }
void BM_PlainFrameDrawn(benchmark::State& s) { PlainFrame(s, true); }

// The game screen's web (assets/tuning/presentation.json) on a 1920 × 1080 picture.
void BM_ShatterGeometry(benchmark::State& state) {
  const glm::vec2 impacts[] = {{960.0f, 540.0f}, {1190.0f, 486.0f}, {1915.0f, 20.0f}};
  const glm::vec2 origin = impacts[state.range(0)];
  uint32_t seed = 1;
  size_t pieces = 0;
  for (auto _ : state) {
    zanshin::ShatterGenerator g(1920, 1080, origin, 10, 10, 0.5f, 0.5f);
    g.Seed(seed++);
    g.SetPhysicsScale(200.0f);
    g.GenerateShatter();
    pieces = g.Polygons().size();
    benchmark::DoNotOptimize(g.Polygons().data());
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}

BENCHMARK(BM_ShatterGeometry)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShatterBuildFrame)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_ShatterFlyingFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_ShatterBuildFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ShatterFlyingFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_PlainFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
