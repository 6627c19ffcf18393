#pragma once
// The render-resolution factor of each screen.
#include "engine/core/Component.h"

namespace zanshin {

class AndroidDPIManager : public engine::Component {
 public:
  float _gameScreenDPIFactor = 0.75f;
  float currentFactor = 1.0f;

  void Awake() override;
  void OnDestroy() override;
  static void SetGameScreenDPI();
  static void ResetDPI();
};

}  // namespace zanshin
