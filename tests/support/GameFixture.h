/*
 * Keeps game tests from affecting one another through the engine's and the game's static state.
 * Construction points storage at a private folder, fixes the random seed and clears the game
 * statics; destruction unregisters the listeners and closes storage. Log lines are emitted again
 * as trace events, so Events and Logged search one recorded list. Nothing moves until a test steps
 * frames.
 */
#pragma once
// A fresh engine with a temporary data folder, a trace recorder and frame stepping.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/storage/PrefStorage.h"
#include "engine/storage/Storage.h"
#include "game/records/RunData.h"
#include "game/records/StatsData.h"
#include "game/run/GameManager.h"
#include "game/scenes/GameScreen.h"
#include "game/shared/GameStatics.h"
#include "game/util/Manager.h"
#include "game/world/SceneObjectUtil.h"

namespace zanshin::testing {

class TempDir {
 public:
  TempDir() {
    auto base = std::filesystem::temp_directory_path();
    for (int i = 0;; ++i) {
      path_ = base / ("zanshin-test-" + std::to_string(::getpid()) + "-" + std::to_string(i));
      // False means the name is taken, so the next number is tried; this lets several folders
      // exist in one process. Other failures throw and so end the loop.
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct GameFixture : ::testing::Test {
  // Declared first and so destroyed last: the folder goes after storage is closed and the engine
  // is gone.
  TempDir dir;
  std::vector<nlohmann::json> trace;
  int traceToken = 0, logToken = 0;
  engine::Engine engine;

  GameFixture() {
    engine::Storage::SetDataDir(dir.path());
    engine::Random::Seed(1);
    GameStatics::Reset();
    // The writer holds `this`, so the destructor must remove it before the fixture's members go.
    traceToken = engine::Trace::AddWriter([this](const nlohmann::json& ev) { trace.push_back(ev); });
    logToken = engine::Log::AddListener([](engine::LogLevel level, std::string_view text) {
      engine::Trace::Emit("log", {{"level", engine::LogLevelName(level)}, {"text", std::string(text)}});
    });
  }
  ~GameFixture() override {
    engine::Trace::RemoveWriter(traceToken);
    engine::Log::RemoveListener(logToken);
    // The scale is static, and a slow-motion test would otherwise slow the next one.
    engine::Time::SetTimeScale(1.0f);
    engine::Storage::Close();
    GameStatics::Reset();
  }

  void Step(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }
  // Rounds to the nearest frame, since plain truncation could lose one when a quotient such as 0.3
  // / (1/60) comes out just below 18.
  void StepSeconds(double seconds, float dt = 1.0f / 60.0f) { Step(static_cast<int>(seconds / dt + 0.5), dt); }
  // Trace events of a kind whose field `key` equals `value`.
  std::vector<nlohmann::json> Events(const std::string& kind, const std::string& key = {},
                                     const std::string& value = {}) const {
    std::vector<nlohmann::json> out;
    for (auto& ev : trace)
      if (ev.value("kind", "") == kind && (key.empty() || ev.value(key, "") == value)) out.push_back(ev);
    return out;
  }
  bool Logged(const std::string& text) const { return !Events("log", "text", text).empty(); }

  // Loads the game screen afresh (records and pools too) with the tutorial switch and,
  // when given, the stored difficulty row. Returns the run controller.
  GameManager* LoadGameScreen(bool tutorial, int difficulty = -1) {
    // Preferences are written before the scene loads, so that loading finds them. A negative
    // difficulty leaves the stored row alone, and the result is null if the scene fails to load.
    engine::Storage::Prefs().SetInt("Tutorial", tutorial ? 1 : 0);
    if (difficulty >= 0) engine::Storage::Prefs().SetInt("Difficulty", difficulty);
    RunData::Init();
    StatsData::Init();
    SceneObjectUtil::ResetPools();
    RegisterGameScreen(engine);
    if (!engine.LoadSceneNow("GameScreen")) return nullptr;
    return Manager<GameManager>();
  }
};

}  // namespace zanshin::testing
