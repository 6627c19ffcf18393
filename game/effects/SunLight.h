#pragma once
// The sun's light: sweeps about its x axis in step with the sky disc. Its strength is
// how much it faces the scene (cos of the sweep), which fades the warm glow it lights.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace zanshin {

class SunLight : public engine::Component {
 public:
  float rotationX = 0.0f;  // degrees about the light's x axis
  float maxAlpha = 1.0f;   // the glow's opacity when the light faces the scene

  void Update() override;
  // 1 facing the scene, 0 from a quarter turn on (the light is behind the world).
  float intensity() const;
};

}  // namespace zanshin
