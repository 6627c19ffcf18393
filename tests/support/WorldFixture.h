#pragma once
// The game screen with physics, a started run and the world's templates: for the
// enemy and world-motion tests.
#include <string>
#include <utility>
#include <vector>

#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/storage/PrefStorage.h"
#include "game/enemies/EnemySpawner.h"
#include "game/player/PlayerAnimationManager.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/run/GameManager.h"
#include "game/run/TimeManager.h"
#include "game/scenes/EnemyTemplates.h"
#include "game/scenes/GameScreen.h"
#include "game/world/SceneObjectUtil.h"
#include "support/GameFixture.h"

namespace zanshin::testing {

struct WorldFixture : GameFixture {
  engine::PhysicsSystem physics;
  GameManager* gm = nullptr;
  EnemySpawner* spawner = nullptr;
  // Log lines with the game time at which they were written.
  std::vector<std::pair<std::string, double>> timedLog;
  int timedToken = 0;

  WorldFixture() {
    engine::Audio::Init(engine::Audio::Mode::Simulated);
    engine.AddSystem(&physics);
    timedToken = engine::Log::AddListener([this](engine::LogLevel, std::string_view text) {
      timedLog.emplace_back(std::string(text), engine::Time::time());
    });
  }
  ~WorldFixture() override {
    engine::Log::RemoveListener(timedToken);
    engine.RemoveSystem(&physics);
    engine::Audio::Shutdown();
  }

  // difficulty: the stored row (0 assist, 1 normal, 2 hard, 3 very hard, 4 harakiri).
  void Load(int difficulty = 1, bool start = true) {
    gm = LoadGameScreen(false, difficulty);
    ASSERT_NE(gm, nullptr);
    spawner = gm->enemySpawner.get();
    trace.clear();
    timedLog.clear();
    if (!start) return;
    ASSERT_TRUE(engine::ClickObjectByName(engine, "StartGame"));
    Step(2);
    ASSERT_TRUE(GameManager::gameStarted);
    // Game time runs at the real rate from here, so waits read plainly.
    if (auto* tm = gm->timeManager.get()) tm->StopAllRoutines();
    engine::Time::SetTimeScale(1.0f);
  }
  const engine::Template& EnemyTemplate(const std::string& name) {
    const engine::Template* t = engine.FindTemplate(EnemyTemplatePath(name));
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  PlayerAnimationManager* PlayerAnim() { return gm->player->GetComponent<PlayerAnimationManager>(); }
  // Holds (or lets go of) the sprint button; the player sprints from its next frame.
  void SetSprinting(bool on) {
    gm->isKeyboardAllowed = false;
    PlayerAnim()->isSprintButtonPressed = on;
    Step(1);
  }
  // Game times of the log lines beginning with `prefix`.
  std::vector<double> LogTimes(const std::string& prefix) const {
    std::vector<double> out;
    for (auto& [text, t] : timedLog)
      if (text.rfind(prefix, 0) == 0) out.push_back(t);
    return out;
  }
  std::vector<std::string> LogLines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto& [text, t] : timedLog)
      if (text.rfind(prefix, 0) == 0) out.push_back(text);
    return out;
  }
};

}  // namespace zanshin::testing
