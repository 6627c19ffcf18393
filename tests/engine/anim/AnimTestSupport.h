/*
 * Runs animator tests on a real engine: the fixture registers the animator system, a test adds an
 * animator built from inline JSON, and Run steps whole frames.
 */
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
#include "support/LogCapture.h"

namespace animtest {

using zanshin::testing::LogCapture;

inline engine::AnimatorControllerPtr Controller(std::string_view json) {
  auto c = engine::AnimatorController::FromJsonText(json, "test");
  // EXPECT, because gtest's ASSERT macros need a function returning void; a failed load still
  // returns null.
  EXPECT_NE(c, nullptr) << "the test controller must load";
  return c;
}

struct AnimScene : ::testing::Test {
  static constexpr float kDt = 0.05f;
  LogCapture log;
  engine::Engine engine;
  engine::SceneObject* obj = engine.CreateObject("Ninja");

  AnimScene() { engine.AddSystem(&engine::AnimatorSystem::Get()); }
  // This body runs before the members are destroyed, so the system is removed while the engine
  // still exists.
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
