// The heaviest moment of a run: a slow-motion perfect kill, its ten ghosts and the
// frozen field around it, over a full field of enemies. One iteration is one whole
// kill; the counters give its worst and its mean frame in CPU time.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "engine/anim/AnimatorSystem.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawner.h"
#include "game/scenes/InstallRecords.h"
#include "game/run/GameManager.h"
#include "game/scenes/GameScreen.h"
#include "game/strike/NinjaSesnor_Spawner.h"
#include "game/strike/RingShrink.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"

namespace {

// CPU time used by all threads of the process, not time on the wall: waiting costs nothing, while
// work on other threads is counted.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_SlowMotionPerfectKill(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "zanshin-bench-slowmo";
  std::filesystem::create_directories(dir);
  engine::Storage::SetDataDir(dir);
  engine::Storage::Prefs().SetInt("Tutorial", 0);
  engine::Audio::Init(engine::Audio::Mode::Simulated);
  engine::Random::Seed(3);
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);  // each ghost writes a warning line
  {
    // The systems are declared before the engine, so at the end of this block the engine is
    // destroyed first, while the systems it points to still exist. Audio and storage are closed
    // only after the block.
    engine::InputSystem input;
    engine::UiSystem ui;
    engine::PhysicsSystem physics;
    engine::AudioSystem audio;
    engine::Engine e;
    for (engine::System* s : std::initializer_list<engine::System*>{&input, &ui, &physics,
                                                                    &engine::AnimatorSystem::Get(), &audio})
      e.AddSystem(s);
    zanshin::InitRecords();
    zanshin::SceneObjectUtil::ResetPools();
    zanshin::RegisterGameScreen(e);
    e.LoadSceneNow("GameScreen");
    engine::ClickObjectByName(e, "StartGame");
    // Lets the start click take effect before the managers are looked up and the spawner is
    // changed.
    e.Frame(1.0f / 60.0f);
    auto* gm = zanshin::Manager<zanshin::GameManager>();
    auto* spawner = gm->enemySpawner.get();
    // Points into the spawner's own list, so the tiers must stay in place while it is in use.
    spawner->currentTier = &spawner->tiers[7];
    spawner->delayRange = {0.35f, 0.5f};
    auto* sensor = zanshin::Manager<zanshin::NinjaSesnor_Spawner>();
    zanshin::RingShrink* ring = sensor->ring.get();
    // Every step goes through here, so the run's time is renewed before each frame and does not
    // run out during a long measurement.
    auto frame = [&] {
      gm->timeRemaining = 1e6f;
      e.Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 900; ++i) frame();  // fill the field
    double worst = 0.0, total = 0.0;
    long long frames = 0;
    for (auto _ : state) {
      // Wait for a lock on an enemy that may be struck, then strike it perfectly.
      for (int guard = 0; guard < 600; ++guard) {
        // The lock can change from frame to frame, so the target is looked up anew each time;
        // without a lock both pointers stay null and the wait goes on, for at most 600 frames (10
        // s of game time).
        engine::SceneObject* target = sensor->isEnemyLocked ? sensor->enemy.get() : nullptr;
        auto* en = target ? target->GetComponent<zanshin::Enemy>() : nullptr;
        if (en && en->type != zanshin::EnemyType::CITIZEN && ring->isRingActive && !ring->isRingPaused) break;
        frame();
      }
      ring->currentScale = 1.4f;
      // Stands in for the player's touch; the flag is set between frames, so the next frame is the
      // first that can act on it.
      ring->isTouchAttackPressed = true;
      // The kill counter runs on over all iterations, so this kill is recognised by a rise above
      // the value before the strike.
      const int before = ring->slowMoKills;
      bool started = false;
      for (int guard = 0; guard < 1200; ++guard) {
        double t0 = CpuSeconds();
        frame();
        double dt = CpuSeconds() - t0;
        // Once set it stays set: frames before the kill is counted are left out of the figures,
        // and the frame that counts it is the first one in.
        started = started || ring->slowMoKills > before;
        if (started) {
          worst = std::max(worst, dt);
          total += dt;
          frames++;
        }
        // The kill is over when the ring is no longer paused and at most one of its routines still
        // runs; the 1200-frame limit ends the loop otherwise.
        if (started && !ring->isRingPaused && ring->runningRoutineCount() <= 1) break;
      }
    }
    state.counters["worst_frame_us"] = worst * 1e6;
    // With no frame measured the mean is 0, not a division by zero. Seconds become microseconds:
    // 0.006 s over 3 frames gives 2000.
    state.counters["mean_frame_us"] = frames ? total / static_cast<double>(frames) * 1e6 : 0.0;
    state.counters["kills"] = ring->slowMoKills;
    state.counters["ghosts"] = ring->ghostsLaunched;
    state.counters["enemies"] = static_cast<double>(e.FindGameObjectsWithTag("Enemy").size());
  }
  engine::Audio::Shutdown();
  engine::Storage::Close();
  std::filesystem::remove_all(dir);
}
// The five kills share one field and one run, so the worst frame is the worst of all five.
BENCHMARK(BM_SlowMotionPerfectKill)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
