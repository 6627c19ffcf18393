// The headless game screen measured against what is on it: a field of 8 to 256 enemies
// standing in file to the right (each one's AI queries the physics every frame), the
// start click's frame with its first spawns, the start-up of the screen, and the pool
// with a real enemy template, hand-out and return.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/anim/AnimatorSystem.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/EnemySpawner.h"
#include "game/run/GameManager.h"
#include "game/scenes/GameScreen.h"
#include "game/scenes/InstallRecords.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"

namespace {

// One headless game screen with its services, torn down in the right order.
struct Screen {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "zanshin-bench-field";
  engine::InputSystem input;
  engine::UiSystem ui;
  engine::PhysicsSystem physics;
  engine::AudioSystem audio;
  std::unique_ptr<engine::Engine> e;

  Screen() {
    std::filesystem::create_directories(dir);
    engine::Storage::SetDataDir(dir);
    engine::Storage::Prefs().SetInt("Tutorial", 0);
    engine::Audio::Init(engine::Audio::Mode::Simulated);
    engine::Random::Seed(5);
    e = std::make_unique<engine::Engine>();
    for (engine::System* s :
         std::initializer_list<engine::System*>{&input, &ui, &physics, &engine::AnimatorSystem::Get(), &audio})
      e->AddSystem(s);
    zanshin::InitRecords();
    zanshin::SceneObjectUtil::ResetPools();
    zanshin::RegisterGameScreen(*e);
    e->LoadSceneNow("GameScreen");
  }
  ~Screen() {
    e.reset();
    engine::Audio::Shutdown();
    engine::Storage::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Start() { engine::ClickObjectByName(*e, "StartGame"); }
};

// Every enemy kind of the top tier, in turn, placed in file beyond the right edge.
void Populate(engine::Engine& e, int count) {
  auto* gm = zanshin::Manager<zanshin::GameManager>();
  auto* spawner = gm->enemySpawner.get();
  spawner->Stop();
  const auto& kinds = spawner->tiers[7];
  glm::vec3 at = spawner->transform().position();
  for (int i = 0; i < count && !kinds.empty(); ++i) {
    const engine::Template* t = kinds[static_cast<size_t>(i) % kinds.size()];
    zanshin::SceneObjectUtil::Instantiate(*t, at + glm::vec3(40.0f * static_cast<float>(i), 0.0f, 0.0f));
  }
  e.Frame(1.0f / 60.0f);
}

void BM_FieldOfEnemies(benchmark::State& state) {
  Screen s;
  s.Start();
  s.e->Frame(1.0f / 60.0f);
  auto* gm = zanshin::Manager<zanshin::GameManager>();
  Populate(*s.e, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    gm->timeRemaining = 1e6f;
    s.e->Frame(1.0f / 60.0f);
  }
  state.counters["enemies"] = static_cast<double>(s.e->FindGameObjectsWithTag("Enemy").size());
}
BENCHMARK(BM_FieldOfEnemies)->RangeMultiplier(2)->Range(8, 256)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The same field with the world frozen (time scale 0), as while a menu is open.
void BM_FrozenField(benchmark::State& state) {
  Screen s;
  s.Start();
  s.e->Frame(1.0f / 60.0f);
  Populate(*s.e, static_cast<int>(state.range(0)));
  engine::Time::SetTimeScale(0.0f);
  for (auto _ : state) s.e->Frame(1.0f / 60.0f);
  engine::Time::SetTimeScale(1.0f);
  state.counters["enemies"] = static_cast<double>(s.e->FindGameObjectsWithTag("Enemy").size());
}
BENCHMARK(BM_FrozenField)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The frame of the start click, with the run's first spawns behind it.
void BM_StartClickFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Screen s;
      s.e->Frame(1.0f / 60.0f);
      s.Start();
      state.ResumeTiming();
      s.e->Frame(1.0f / 60.0f);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartClickFrame)->Unit(benchmark::kMicrosecond)->Iterations(10);

// The screen's load and first frame (the services and storage excluded).
void BM_StartUp(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Screen s;  // loads the screen once: caches filled as at a real launch's second visit
      state.ResumeTiming();
      s.e->LoadSceneNow("GameScreen");
      s.e->Frame(1.0f / 60.0f);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(10);

// A real enemy template: a pooled copy handed out and returned, against a fresh copy
// built and destroyed. Each timed step does it kBatch times between two frames: the
// benchmark's pause around the frame costs about as much as a hand-out, so it is spread
// over the batch, not paid once per copy. Times are per copy.
void BM_PoolRealEnemy(benchmark::State& state) {
  constexpr int kBatch = 16;
  Screen s;
  auto* spawner = zanshin::Manager<zanshin::GameManager>()->enemySpawner.get();
  const engine::Template* t = spawner->tiers[7].front();
  const bool pooled = state.range(0) != 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) {
      engine::SceneObject* o = pooled ? zanshin::SceneObjectUtil::Instantiate(*t, {5000.0f, 0.0f, 0.0f})
                                      : s.e->Instantiate(*t, {5000.0f, 0.0f, 0.0f});
      benchmark::DoNotOptimize(o);
      if (pooled) {
        zanshin::SceneObjectUtil::Destroy(o);
      } else {
        s.e->Destroy(o);
      }
    }
    state.PauseTiming();
    s.e->Frame(0.0f);  // deferred destruction, and the pool's return, at the frame's end
    state.ResumeTiming();
  }
  state.counters["perCopy"] = benchmark::Counter(static_cast<double>(state.iterations() * kBatch),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(pooled ? "pool" : "fresh");
}
BENCHMARK(BM_PoolRealEnemy)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace
