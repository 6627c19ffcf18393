#pragma once
// Animated wipes between the screens.
#include "engine/core/Component.h"

namespace zanshin {

class TransitionManager : public engine::Component {
 public:
  static inline TransitionManager* instance = nullptr;
  float closeDuration = 1.0f;  // seconds of game time the opening wipe takes

  void Awake() override;
  void OnDestroy() override;
  // Uncovers the game screen and, unless the tutorial is on, lets the run start.
  void CloseGameScreen();

 private:
  engine::Routine CloseGameScreenRoutine();
};

}  // namespace zanshin
