// The headless game screen with a full field (the top tier, enemies released as fast as
// the spawner allows): its plain frame with the player sprinting, and the heaviest
// moment of a run, a slow-motion perfect kill with its ten ghosts over that field.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "FullField.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/enemies/Enemy.h"
#include "game/strike/NinjaSesnor_Spawner.h"
#include "game/strike/RingShrink.h"
#include "game/util/Manager.h"

namespace {

using zanshin::bench::FullField;

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_GameScreenFullField(benchmark::State& state) {
  FullField f;
  f.HoldSprint();
  f.Deathless();
  f.Fill();
  // The enemies the timed frames held, on average and at the fewest: a field that
  // empties fails the benchmark.
  double fewest = f.Enemies(), held = 0.0;
  for (auto _ : state) {
    f.Frame();
    state.PauseTiming();
    const double n = f.Enemies();
    fewest = std::min(fewest, n);
    held += n;
    state.ResumeTiming();
  }
  state.counters["enemies"] = held / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["fewestEnemies"] = fewest;
  FullField::CheckFull(state, fewest);
}
BENCHMARK(BM_GameScreenFullField)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// The bot's part of a frame it plays over a full field: what it looks at before the
// frame's input (the frame itself is left out of the timing).
void BM_BotLookFullField(benchmark::State& state) {
  FullField f;
  f.Fill();
  zanshin::AutoPlayer bot(zanshin::AutoPlayer::Skill::Good, false, 7);
  for (auto _ : state) {
    bot.BeforeFrame(*f.e);
    state.PauseTiming();
    f.Frame();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(f.e->objects().size());
  state.counters["enemies"] = f.Enemies();
  FullField::CheckFull(state, f.Enemies());
}
BENCHMARK(BM_BotLookFullField)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// One iteration is one whole kill; the counters give its worst and its mean frame in
// CPU time, from the strike to the end of the slow motion.
void BM_SlowMotionPerfectKill(benchmark::State& state) {
  FullField f;
  f.Fill();
  auto* sensor = zanshin::Manager<zanshin::NinjaSesnor_Spawner>();
  zanshin::RingShrink* ring = sensor->ring.get();
  double worst = 0.0, total = 0.0;
  long long frames = 0;
  for (auto _ : state) {
    const int before = ring->slowMoKills;
    bool started = false;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
      // Wait for a fresh lock on an enemy that may be struck, then strike it perfectly.
      for (int guard = 0; guard < 600; ++guard) {
        engine::SceneObject* target = sensor->isEnemyLocked ? sensor->enemy.get() : nullptr;
        auto* en = target ? target->GetComponent<zanshin::Enemy>() : nullptr;
        if (en && !zanshin::RingShrink::IsInnocent(en) && !en->isDestroyable && ring->isRingActive &&
            !ring->isRingPaused)
          break;
        f.Frame();
      }
      ring->currentScale = 1.4f;
      ring->isTouchAttackPressed = true;
      for (int guard = 0; guard < 1200; ++guard) {
        double t0 = CpuSeconds();
        f.Frame();
        double dt = CpuSeconds() - t0;
        started = started || ring->slowMoKills > before;
        if (!started && guard > 2) break;  // refused (a lock-out): try the next lock
        if (started) {
          worst = std::max(worst, dt);
          total += dt;
          frames++;
        }
        if (started && !ring->isRingPaused && ring->runningRoutineCount() <= 1) break;
      }
    }
  }
  state.counters["worst_frame_us"] = worst * 1e6;
  state.counters["mean_frame_us"] = frames ? total / static_cast<double>(frames) * 1e6 : 0.0;
  state.counters["kills"] = ring->slowMoKills;
  state.counters["ghosts"] = ring->ghostsLaunched;
  state.counters["enemies"] = f.Enemies();
}
BENCHMARK(BM_SlowMotionPerfectKill)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
