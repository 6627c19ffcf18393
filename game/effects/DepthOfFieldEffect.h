#pragma once
// The background blur behind overlays such as the tutorial.
#include "engine/core/Component.h"

namespace zanshin {

class DepthOfFieldEffect : public engine::Component {
 public:
  static inline DepthOfFieldEffect* instance = nullptr;
  bool depthEffect = false;  // blur switched on

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  void SetDepthEffect(bool val) { depthEffect = val; }
};

}  // namespace zanshin
