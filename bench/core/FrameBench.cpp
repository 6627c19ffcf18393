// The headless frame loop: many active objects each ticking one component; a scene of
// mostly idle objects (the frame passes should cost what the ticking ones cost); the tag
// search among many objects; animators applying bound float tracks; component lookups
// once many component types are known.
#include <benchmark/benchmark.h>

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"

namespace {

struct Ticker : engine::Component {
  float acc = 0;
  void Update() override { acc += 1.0f; }
};

// Started, then never ticked again: what most of a screen's objects are.
struct Idle : engine::Component {};

void BM_HeadlessFrame(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < state.range(0); ++i) e.CreateObject("obj")->AddComponent<Ticker>();
  for (auto _ : state) e.Frame(1.0f / 60.0f);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 50 ticking objects among range(0) idle ones, a tenth of those switched off.
void BM_FrameAmongIdleObjects(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject* o = e.CreateObject("idle");
    o->AddComponent<Idle>();
    if (i % 10 == 0) o->SetActive(false);
    if (i % (state.range(0) / 50) == 0) e.CreateObject("ticker")->AddComponent<Ticker>();
  }
  e.Frame(1.0f / 60.0f);
  for (auto _ : state) e.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameAmongIdleObjects)->RangeMultiplier(4)->Range(500, 8000)->Unit(benchmark::kMicrosecond);

// Ten tagged objects (some switched off) among range(0) untagged ones.
void BM_FindGameObjectsWithTag(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject* o = e.CreateObject("obj");
    if (i % (state.range(0) / 10) == 0) {
      o->SetTag("Cloud");
      if (i % 3 == 0) o->SetActive(false);
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(e.FindGameObjectsWithTag("Cloud"));
}
BENCHMARK(BM_FindGameObjectsWithTag)->RangeMultiplier(4)->Range(500, 8000);

// range(0) animators on one looping clip keying three bound float tracks.
void BM_AnimatorPose(benchmark::State& state) {
  engine::Engine e;
  e.AddSystem(&engine::AnimatorSystem::Get());
  const auto controller = engine::AnimatorController::FromJsonText(R"({
    "clips": [{"name": "Sway", "length": 1.0, "loop": true,
               "tracks": {"alpha": [{"t": 0, "v": 0}, {"t": 1, "v": 1}], "x": [{"t": 0, "v": 0}, {"t": 1, "v": 4}],
                          "y": [{"t": 0, "v": 2}, {"t": 0.5, "v": 3}]}}],
    "states": [{"name": "Sway", "clip": "Sway"}]
  })");
  float sink = 0.0f;
  for (int i = 0; i < state.range(0); ++i) {
    auto* a = e.CreateObject("swaying")->AddComponent<engine::Animator>();
    a->controller = controller;
    for (const char* p : {"alpha", "x", "y"})
      a->BindFloat(p, [&sink, ref = a->ref()](float v) {
        if (ref.get()) sink += v;
      });
  }
  for (auto _ : state) e.Frame(1.0f / 60.0f);
  benchmark::DoNotOptimize(sink);
  e.RemoveSystem(&engine::AnimatorSystem::Get());
}
BENCHMARK(BM_AnimatorPose)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

template <int N>
struct Kind : engine::Component {};

template <int... Ns>
void AddKinds(engine::SceneObject* o, std::integer_sequence<int, Ns...>) {
  (o->AddComponent<Kind<Ns>>(), ...);
}

// An object carrying 40 component types, all of them cast once already: asks for the
// last one, and for a type it does not carry (every component is looked at).
void BM_GetComponentAmongManyTypes(benchmark::State& state) {
  engine::Engine e;
  engine::SceneObject* o = e.CreateObject("many");
  AddKinds(o, std::make_integer_sequence<int, 40>{});
  benchmark::DoNotOptimize(o->GetComponent<Kind<39>>());
  benchmark::DoNotOptimize(o->GetComponent<Ticker>());
  for (auto _ : state) {
    benchmark::DoNotOptimize(o->GetComponent<Kind<39>>());
    benchmark::DoNotOptimize(o->GetComponent<Ticker>());
  }
}
BENCHMARK(BM_GetComponentAmongManyTypes);

}  // namespace
