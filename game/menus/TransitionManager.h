#pragma once
// Animated wipes between the screens.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace zanshin {

enum class TransitionType : int32_t { Null = 0, LeftSwipe = 1, RightSwipe = 2, UpSwipe = 3, DownSwipe = 4, Circle = 5 };

class TransitionManager : public engine::Component {
 public:
  static inline TransitionManager* instance = nullptr;
  float closeDuration = 1.0f;  // seconds of game time the opening wipe takes
  float transitionDuration = 1.0f;  // seconds of game time from the cover to the load
  TransitionType currTransition = TransitionType::Null;
  std::string loadingScene;  // the screen being loaded behind the wipe; empty when none

  void Awake() override;
  void OnDestroy() override;
  // Uncovers the game screen and, unless the tutorial is on, lets the run start.
  void CloseGameScreen();
  // Covers the screen and loads `scene` behind the wipe; the pause switch is cleared
  // once the new screen is in.
  void LoadScene(const std::string& scene, TransitionType type);

  std::string_view StateKey() const override { return "TransitionManager"; }
  void WriteState(nlohmann::json& out) const override;

 private:
  engine::Routine CloseGameScreenRoutine();
  engine::Routine LoadRoutine(std::string scene);
};

}  // namespace zanshin
