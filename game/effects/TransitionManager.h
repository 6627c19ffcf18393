#pragma once
// Animated wipes between the screens, on a canvas that survives scene loads.
//
//   LoadScene(scene, type)   cover the screen with the wipe of that type, load the scene
//   Close()                  uncover the screen (plain)
//   CloseSwipe()             uncover it with the "close" sound
//   CloseGameScreen()        uncover the game screen; without the tutorial the run starts
//
// The blocker is up from LoadScene until the new screen's close has run its course;
// each wipe carries an animator with the triggers "Expand" and "Close". A close before
// any load (the first screen after launch) changes nothing.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zanshin {

enum class TransitionType : int32_t { Null = 0, LeftSwipe = 1, RightSwipe = 2, UpSwipe = 3, DownSwipe = 4, Circle = 5 };
const char* TransitionName(TransitionType type);

// The persistent canvas the manager and its wipes live on; the first one stays.
class TransitionCanvas : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

class TransitionManager : public engine::Component {
 public:
  // Editor: the shield shown while screens change, and the five wipes.
  engine::Ref<engine::SceneObject> transitionBlocker;
  engine::Ref<engine::SceneObject> leftSwipe, rightSwipe, upSwipe, downSwipe, circle;
  // The next home screen was reached by the circle wipe, so it opens with the plain
  // close (HomeMenu::isCircle names it; the pause menu's quit sets it from below the menus).
  static inline bool homeByCircle = false;
  float transitionDuration = 1.0f;                  // seconds of game time from "Expand" to the load
  float closeDuration = 1.0f;                       // seconds of game time from "Close" until input is free
  engine::Ref<engine::SceneObject> currTransition;  // the wipe in use; empty until the first load
  std::string loadingScene;                         // the screen loading behind the wipe; empty when none

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadScene(const std::string& scene, TransitionType type);
  void Close();
  void CloseSwipe();
  void CloseGameScreen();

  std::string_view StateKey() const override { return "TransitionManager"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  engine::Routine LoadRoutine(std::string scene);
  // Fires "Close" on the wipe in use; false when no load has happened yet.
  bool BeginClose(const char* how);
  void HideBlocker();
  engine::Routine CloseRoutine(bool withSound);
  engine::Routine CloseGameScreenRoutine();
  TransitionType currType_ = TransitionType::Null;
  bool registered_ = false;
};

// What every screen button that leaves does: its sound at pitch 1, then the wipe.
void GoToScreen(const std::string& sound, const std::string& scene, TransitionType type);

}  // namespace zanshin
