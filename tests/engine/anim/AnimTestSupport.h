#pragma once
// A scene with the animator system, a log capture and controllers from inline JSON.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace animtest {

struct LogCapture {
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
  int token;
  LogCapture() {
    token = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
  }
  ~LogCapture() { engine::Log::RemoveListener(token); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
};

inline engine::AnimatorControllerPtr Controller(std::string_view json) {
  auto c = engine::AnimatorController::FromJsonText(json, "test");
  EXPECT_NE(c, nullptr) << "the test controller must load";
  return c;
}

struct AnimScene : ::testing::Test {
  static constexpr float kDt = 0.05f;
  LogCapture log;
  engine::Engine engine;
  engine::SceneObject* obj = engine.CreateObject("Ninja");

  AnimScene() { engine.AddSystem(&engine::AnimatorSystem::Get()); }
  ~AnimScene() override { engine.RemoveSystem(&engine::AnimatorSystem::Get()); }

  engine::Animator* AddAnimator(std::string_view json, engine::SceneObject* on = nullptr) {
    auto* a = (on ? on : obj)->AddComponent<engine::Animator>();
    a->controller = Controller(json);
    return a;
  }
  void Run(int frames, float dt = kDt) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }
};

}  // namespace animtest
