// The headless game screen with a full field (the top tier, enemies released as fast as
// the spawner allows): its plain frame with the player sprinting, and the heaviest
// moment of a run, a slow-motion perfect kill with its ten ghosts over that field.
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "game/player/PlayerAnimationManager.h"
#include "game/run/GameManager.h"
#include "game/scenes/GameScreen.h"
#include "game/scenes/InstallRecords.h"
#include "game/strike/NinjaSesnor_Spawner.h"
#include "game/strike/RingShrink.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"

namespace {

// The game screen in a started run with the field filled; gone with its scope.
struct FullField {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "zanshin-bench-gamescreen";
  engine::InputSystem input;
  engine::UiSystem ui;
  engine::PhysicsSystem physics;
  engine::AudioSystem audio;
  std::unique_ptr<engine::Engine> e;
  zanshin::GameManager* gm = nullptr;

  FullField() {
    std::filesystem::create_directories(dir);
    engine::Storage::SetDataDir(dir);
    engine::Storage::Prefs().SetInt("Tutorial", 0);
    engine::Audio::Init(engine::Audio::Mode::Simulated);
    engine::Random::Seed(3);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);  // each ghost writes a warning line
    e = std::make_unique<engine::Engine>();
    for (engine::System* s : std::initializer_list<engine::System*>{&input, &ui, &physics,
                                                                    &engine::AnimatorSystem::Get(), &audio})
      e->AddSystem(s);
    zanshin::InitRecords();
    zanshin::SceneObjectUtil::ResetPools();
    zanshin::RegisterGameScreen(*e);
    e->LoadSceneNow("GameScreen");
    engine::ClickObjectByName(*e, "StartGame");
    e->Frame(1.0f / 60.0f);
    gm = zanshin::Manager<zanshin::GameManager>();
    auto* spawner = gm->enemySpawner.get();
    spawner->currentTier = &spawner->tiers[7];
    spawner->delayRange = {0.35f, 0.5f};
  }
  ~FullField() {
    e.reset();
    engine::Audio::Shutdown();
    engine::Storage::Close();
    std::filesystem::remove_all(dir);
  }
  void Frame() {
    gm->timeRemaining = 1e6f;
    e->Frame(1.0f / 60.0f);
  }
  void Fill() {
    for (int i = 0; i < 900; ++i) Frame();
  }
  double Enemies() const { return static_cast<double>(e->FindGameObjectsWithTag("Enemy").size()); }
};

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void BM_GameScreenFullField(benchmark::State& state) {
  FullField f;
  // The sprint button held down.
  f.gm->isKeyboardAllowed = false;
  f.gm->player->GetComponent<zanshin::PlayerAnimationManager>()->isSprintButtonPressed = true;
  f.Fill();
  for (auto _ : state) f.Frame();
  state.counters["enemies"] = f.Enemies();
}
BENCHMARK(BM_GameScreenFullField)->Unit(benchmark::kMicrosecond)->Iterations(3000);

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
        if (en && en->type != zanshin::EnemyType::CITIZEN && !en->isDestroyable && ring->isRingActive &&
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
