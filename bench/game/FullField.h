#pragma once
// The game screen in a started run at the top tier, enemies released as fast as the
// spawner allows; Fill() plays 15 s so the field is full. Optionally with the
// off-screen renderer drawing every frame. Gone with its scope.
#include <filesystem>
#include <initializer_list>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/anim/AnimatorSystem.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiSystem.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/DestroyByEnemy.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/run/GameManager.h"
#include "game/scenes/GameScreen.h"
#include "game/scenes/InstallRecords.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin::bench {

struct FullField {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "zanshin-bench-gamescreen";
  std::unique_ptr<engine::RenderSystem> render;
  engine::InputSystem input;
  engine::UiSystem ui;
  engine::PhysicsSystem physics;
  engine::AudioSystem audio;
  std::unique_ptr<engine::Engine> e;
  // Borrowed, not owned: looked up after the start click's frame and usable only while e lives.
  GameManager* gm = nullptr;

  explicit FullField(bool draw = false) {
    std::filesystem::create_directories(dir);
    engine::Storage::SetDataDir(dir);
    engine::Storage::Prefs().SetInt("Tutorial", 0);
    engine::Audio::Init(engine::Audio::Mode::Simulated);
    engine::Random::Seed(3);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);  // each ghost writes a warning line
    if (draw) {
      render = std::make_unique<engine::RenderSystem>();
      engine::RenderOptions ro;
      ro.backend = engine::RenderOptions::Backend::Offscreen;
      ro.drawEveryFrame = true;
      if (!render->Init(ro)) render.reset();
    }
    e = std::make_unique<engine::Engine>();
    for (engine::System* s :
         std::initializer_list<engine::System*>{&input, &ui, &physics, &engine::AnimatorSystem::Get(), &audio})
      e->AddSystem(s);
    if (render) e->AddSystem(render.get());
    InitRecords();
    SceneObjectUtil::ResetPools();
    RegisterGameScreen(*e);
    e->LoadSceneNow("GameScreen");
    engine::ClickObjectByName(*e, "StartGame");
    e->Frame(1.0f / 60.0f);
    gm = Manager<GameManager>();
    auto* spawner = gm->enemySpawner.get();
    spawner->currentTier = &spawner->tiers[7];
    spawner->delayRange = {0.35f, 0.5f};
  }
  ~FullField() {
    e.reset();
    if (render) render->Shutdown();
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
  void HoldSprint() {
    gm->isKeyboardAllowed = false;
    gm->player->GetComponent<PlayerAnimationManager>()->isSprintButtonPressed = true;
  }
  // The sprinting player runs into the first enemy: without its death on contact the
  // field stays full, as a run that never misses would see it.
  void Deathless() { gm->player->GetComponent<DestroyByEnemy>()->SetEnabled(false); }
  double Enemies() const { return static_cast<double>(e->FindGameObjectsWithTag("Enemy").size()); }
  // A benchmark named after a full field fails when the field it held was empty or
  // nearly so (a full field at the top tier holds about 8 to 13).
  static void CheckFull(benchmark::State& state, double fewest) {
    if (fewest < kFullAtLeast) state.SkipWithError("the field held too few enemies to be full");
  }
  static constexpr double kFullAtLeast = 4.0;
};

}  // namespace zanshin::bench
