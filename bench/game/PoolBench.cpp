// Handing out a free pooled copy against building a fresh copy of the same template.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/world/RecycleSceneObject.h"
#include "game/world/SceneObjectUtil.h"

namespace {

struct Payload : engine::Component {
  float v[8]{};
};

// The flag is captured by value, so the recipe can outlive this call. Each copy is four objects
// with seven payloads: four on the root and one on each of three child parts. Building needs a
// live engine, as the parts are created through Engine::Get().
engine::Template::BuildFn Recipe(bool pooled) {
  return [pooled](engine::SceneObject& o) {
    if (pooled) o.AddComponent<zanshin::RecycleSceneObject>();
    for (int i = 0; i < 4; ++i) o.AddComponent<Payload>();
    auto& e = engine::Engine::Get();
    for (int i = 0; i < 3; ++i) e.CreateObject("part", &o)->AddComponent<Payload>();
  };
}

void BM_PoolHandOut(benchmark::State& state) {
  engine::Engine e;
  // Starts from empty pools, since each call of this function makes an engine of its own.
  zanshin::SceneObjectUtil::ResetPools();
  engine::Template tmpl("Enemy", Recipe(true));
  auto* copy = zanshin::SceneObjectUtil::Instantiate(tmpl, {0, 0, 0});
  zanshin::SceneObjectUtil::Destroy(copy);
  for (auto _ : state) {
    auto* o = zanshin::SceneObjectUtil::Instantiate(tmpl, {1, 2, 0});
    zanshin::SceneObjectUtil::Destroy(o);
    benchmark::DoNotOptimize(o);
  }
}
BENCHMARK(BM_PoolHandOut)->Unit(benchmark::kNanosecond);

void BM_FreshCopy(benchmark::State& state) {
  engine::Engine e;
  engine::Template tmpl("Enemy", Recipe(false));
  for (auto _ : state) {
    auto* o = e.Instantiate(tmpl, {1, 2, 0});
    benchmark::DoNotOptimize(o);
    e.Destroy(o);
    // The frame runs off the clock, so the time covers the build and the request to destroy, not
    // the removal itself.
    state.PauseTiming();
    e.Frame(0.0f);  // the deferred destruction happens at the frame's end
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FreshCopy)->Unit(benchmark::kNanosecond);

}  // namespace
