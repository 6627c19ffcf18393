#pragma once
// Every screen registered, with the input, interface and animation systems running,
// and helpers to press buttons, drag and read the screen changes off the trace.
#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/effects/TransitionManager.h"
#include "game/menus/HomeMenu.h"
#include "game/scenes/GameScreen.h"
#include "game/scenes/MenuScreens.h"
#include "support/GameFixture.h"

namespace zanshin::testing {

struct ScreensFixture : GameFixture {
  engine::InputSystem input;
  engine::UiSystem ui;

  ScreensFixture() {
    engine::Audio::Init(engine::Audio::Mode::Simulated);
    engine::Input::Reset();
    engine::Input::SetScreenSize({1920, 1080});
    engine.AddSystem(&input);
    engine.AddSystem(&ui);
    engine.AddSystem(&engine::AnimatorSystem::Get());
    HomeMenu::isCircle = false;
    RunData::Init();
    StatsData::Init();
    SceneObjectUtil::ResetPools();
    RegisterGameScreen(engine);
    RegisterMenuScreens(engine);
  }
  ~ScreensFixture() override {
    engine.RemoveSystem(&engine::AnimatorSystem::Get());
    engine.RemoveSystem(&ui);
    engine.RemoveSystem(&input);
    engine::Input::Reset();
    HomeMenu::isCircle = false;
    engine::Audio::Shutdown();
  }

  TransitionManager& Transitions() { return *Manager<TransitionManager>(); }
  // Presses a button that changes the screen and waits the change out.
  void GoTo(const char* button, const char* scene) {
    ASSERT_TRUE(Click(button)) << button << " on " << engine.activeScene();
    FinishChange();
    ASSERT_EQ(engine.activeScene(), scene) << "after " << button;
  }
  // The state dump of the scene as it stands.
  nlohmann::json State() const {
    nlohmann::json out;
    engine.WriteState(out);
    return out;
  }
  bool BlockerUp() { return Transitions().transitionBlocker->activeSelf(); }
  bool Click(const std::string& name) { return engine::ClickObjectByName(engine, name); }
  // Presses each button in turn, a frame apart; false at the first one not there.
  bool Press(const std::vector<std::string>& names) {
    for (const auto& n : names) {
      if (!Click(n)) {
        ADD_FAILURE() << "could not press " << n << " on " << engine.activeScene();
        return false;
      }
      Step(1);
    }
    return true;
  }
  // The item of a catalogue list by its display name.
  template <class T>
  static T* Item(const std::vector<T*>& list, const std::string& name) {
    for (T* item : list)
      if (item->displayName == name) return item;
    ADD_FAILURE() << "no item " << name;
    return list.front();
  }
  void Key(const char* name) {
    const engine::Key k = engine::Input::KeyFromName(name);
    engine::Input::QueueKey(k, true);
    Step(1);
    engine::Input::QueueKey(k, false);
    Step(1);
  }
  // A horizontal drag with the finger (or the mouse) from x0 to x1 at height y.
  void Drag(float x0, float x1, float y = 540.0f) {
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, {x0, y});
    Step(1);
    for (int i = 1; i <= 4; ++i) {
      engine::Input::QueueTouch(0, engine::TouchPhase::Moved, {x0 + (x1 - x0) * static_cast<float>(i) / 4.0f, y});
      Step(1);
    }
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, {x1, y});
    Step(1);
  }
  // Waits out a whole screen change: the cover, the load and the uncovering.
  void FinishChange() { StepSeconds(Transitions().transitionDuration + Transitions().closeDuration + 0.1); }
  // The screen changes, in order: "Expand <wipe> <scene>", "scene <name>",
  // "Close <how>", "Uncovered".
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    for (auto& ev : trace) {
      const std::string kind = ev.value("kind", "");
      if (kind == "scene") out.push_back("scene " + ev.value("name", ""));
      if (kind != "wipe") continue;
      const std::string trigger = ev.value("trigger", "");
      if (trigger == "Expand")
        out.push_back("Expand " + ev.value("wipe", "") + " " + ev.value("scene", ""));
      else if (trigger == "Close")
        out.push_back("Close " + ev.value("close", ""));
      else
        out.push_back(trigger);
    }
    return out;
  }
  int Sounds(const std::string& name, const std::string& op = "play") const {
    int n = 0;
    for (auto& ev : trace)
      if (ev.value("kind", "") == "sound" && ev.value("name", "") == name && ev.value("op", "") == op) ++n;
    return n;
  }
  // The time of the first trace event of a kind with the field `key` equal to `value`.
  double TimeOf(const std::string& kind, const std::string& key, const std::string& value) const {
    for (auto& ev : trace)
      if (ev.value("kind", "") == kind && ev.value(key, "") == value) return ev.value("t", -1.0);
    return -1.0;
  }
};

}  // namespace zanshin::testing
