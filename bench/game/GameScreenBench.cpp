// The headless game screen with a full field: the top tier, the player sprinting and
// enemies released as fast as the spawner allows.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/anim/AnimatorSystem.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/scenes/InstallRecords.h"
#include "game/run/GameManager.h"
#include "game/scenes/GameScreen.h"
#include "game/world/SceneObjectUtil.h"
#include "game/util/Manager.h"

namespace {

void BM_GameScreenFullField(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "zanshin-bench-gamescreen";
  std::filesystem::create_directories(dir);
  engine::Storage::SetDataDir(dir);
  engine::Storage::Prefs().SetInt("Tutorial", 0);
  engine::Audio::Init(engine::Audio::Mode::Simulated);
  engine::Random::Seed(3);
  {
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
    e.Frame(1.0f / 60.0f);
    auto* gm = zanshin::Manager<zanshin::GameManager>();
    auto* spawner = gm->enemySpawner.get();
    spawner->currentTier = &spawner->tiers[7];
    spawner->delayRange = {0.35f, 0.5f};
    gm->timeRemaining = 1e6f;
    // The sprint button held down.
    gm->isKeyboardAllowed = false;
    gm->player->GetComponent<zanshin::PlayerAnimationManager>()->isSprintButtonPressed = true;
    for (int i = 0; i < 900; ++i) e.Frame(1.0f / 60.0f);  // fill the field
    for (auto _ : state) {
      gm->timeRemaining = 1e6f;
      e.Frame(1.0f / 60.0f);
    }
    state.counters["enemies"] = static_cast<double>(e.FindGameObjectsWithTag("Enemy").size());
  }
  engine::Audio::Shutdown();
  engine::Storage::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameScreenFullField)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
